#pragma once
// Private to the store's backend: the connection and its statements.

#include <sqlite3.h>

#include <filesystem>
#include <set>
#include <string>
#include <string_view>

#include "platform/prefs.h"

namespace mf::sqlite {

// A statement prepared once for the connection's life.
class Statement {
 public:
  Statement() = default;
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // Returns the result code; the statement stays empty on failure.
  int prepare(sqlite3* db, const char* sql) {
    sqlite3_finalize(stmt_);
    stmt_ = nullptr;
    return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr);
  }
  void finalize() {
    sqlite3_finalize(stmt_);
    stmt_ = nullptr;
  }
  sqlite3_stmt* get() const { return stmt_; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

// One use of a prepared statement; resets it at the end so that no read lock outlives the call.
class Use {
 public:
  explicit Use(const Statement& s) : stmt_(s.get()) {}
  ~Use() { sqlite3_reset(stmt_); }
  Use(const Use&) = delete;
  Use& operator=(const Use&) = delete;

  Use& bind(int index, std::string_view text) {
    sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    return *this;
  }
  Use& bind(int index, int value) {
    sqlite3_bind_int(stmt_, index, value);
    return *this;
  }
  int step() { return sqlite3_step(stmt_); }
  sqlite3_stmt* get() const { return stmt_; }

 private:
  sqlite3_stmt* stmt_;
};

// "unable to open database file (Permission denied)": SQLite's message and the system's cause.
std::string describe_error(sqlite3* db, int code);

}  // namespace mf::sqlite

namespace mf {

struct Prefs::Impl {
  std::filesystem::path file;  // empty for a store kept in memory on purpose
  sqlite3* db = nullptr;

  sqlite::Statement get, set, has, erase, erase_all, list;
  sqlite::Statement savepoint, release, rollback_to, rollback;

  bool read_only = false;      // the file is read and every write is dropped (no copy could be made)
  bool in_memory = false;      // a store in memory stands in for the file (none usable, or a copy)
  bool backup_failing = false; // the latest backup failed (logged once)
  // This connection's change count at the latest good backup; -1 before the first of the run.
  sqlite3_int64 backed_up_at = -1;
  Prefs::Opening opening;
  bool write_failing = false;  // the latest write failed (full disk, lost file ...)
  bool drop_reported = false;  // the one line about dropped writes has been logged
  bool read_failing = false;
  int depth = 0;               // open transaction scopes
  bool tx_lost = false;        // the open transaction was rolled back under us
  std::string last_error;

  // Opens `folder`/prefs.sqlite as the constructor describes; never fails (falls back to a
  // store in memory).
  void open(const std::filesystem::path& folder);
  void close();

  // Writes go through these: may_write() says whether to try, the others record the outcome.
  bool may_write();
  void write_failed(std::string_view what, int code);
  void write_done();
  void read_failed(std::string_view what, int code);

  int begin();
  bool end(int scope_depth, bool commit);  // true when the scope's writes landed
  // A stored value as the store's 32-bit int, out-of-range ones as the nearest limit (one
  // warning per key).
  int in_range(std::string_view key, sqlite3_int64 value);
  std::set<std::string> out_of_range_reported;
  void checkpoint();
  void back_up();

  std::string where() const;  // the file, or "the in-memory store"
};

}  // namespace mf
