#pragma once
// The preferences store: string keys, 32-bit signed integer values, kept across runs.
//
// One file, <folder>/prefs.sqlite, written ahead (WAL): every setter reaches the file at once
// (a crash of the process loses nothing written before it), and a transaction lands whole or
// not at all. Getters read the file; nothing is cached in memory.
//
//   Prefs prefs(data_dir);                 // empty path: a store in memory
//   prefs.set_int("coin", 120);
//   int coin = prefs.get_int("coin");      // 120; a missing key reads as the fallback (0)
//   {
//     auto tx = prefs.transaction();       // the writes below land together ...
//     for (int n = 0; n < 15; ++n) prefs.set_int("monster_type" + std::to_string(n), 0);
//   }                                      // ... here, or never if an exception leaves
//
// Failures never throw and never crash the game:
//   - A file that is not a database, or is damaged, is moved aside to
//     prefs.sqlite.broken-<UTC time> (with its -wal and -shm). The last backup
//     (prefs.sqlite.bak, see back_up()) takes its place if it is sound; otherwise a fresh store
//     starts. opening() tells which, for the player.
//   - A file that can be read but not written (read-only file, folder or mount) is copied into a
//     store in memory when it opens, and the run plays from that copy: writes work for this run,
//     the file stays as it was, persistent() is false and opening().read_only says so. The
//     log line gives the path and the cause.
//   - A store whose writes fail later (full disk) logs the path and the cause, keeps reading,
//     reports writable() == false and drops the writes, with one error line rather than one per
//     write.
//   - When no file can be used at all (a file where the folder should be, a folder in the way
//     of the store, a folder that cannot be created), the store lives in memory: writes work
//     for this run, persistent() is false and nothing is kept.
//
// Nothing here stops two processes from sharing a folder; DataFolderLock (platform/data_lock.h)
// does.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mf {

class Prefs {
 public:
  // A scope whose writes land together. It commits when commit() is called or when it ends
  // normally, and rolls back when it ends by an exception or by rollback(). A scope opened
  // while another is open joins it: its writes land when the outermost one commits, and its
  // own rollback undoes only what was written inside it.
  class Transaction {
   public:
    explicit Transaction(Prefs& prefs);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // True when the scope's writes landed (for a joined scope: none of them failed so far).
    // A write that fails inside a transaction loses the whole transaction.
    bool commit();
    void rollback();

   private:
    Prefs* prefs_;
    int depth_;       // 1 for the outermost scope
    int exceptions_;  // uncaught exceptions when the scope opened
    bool open_ = true;
  };

  // What opening the store ran into; the player is told of anything here.
  struct Opening {
    std::filesystem::path moved_aside;  // where a damaged store was moved; empty if none was
    std::string damage;                 // what was wrong with it
    bool restored = false;              // the last backup took the damaged store's place
    bool in_memory = false;             // no file could be used: this run's progress is not kept
    bool read_only = false;             // the file cannot be written: the run plays from a copy
    std::string cause;                  // why no file could be used, or why it cannot be written
  };

  // `folder` is created if missing; an empty path keeps the store in memory.
  explicit Prefs(const std::filesystem::path& folder);
  ~Prefs();
  Prefs(const Prefs&) = delete;
  Prefs& operator=(const Prefs&) = delete;

  int get_int(std::string_view key, int fallback = 0) const;
  void set_int(std::string_view key, int value);  // written at once (or with the transaction)
  bool has_key(std::string_view key) const;
  void delete_key(std::string_view key);
  void delete_all();
  std::vector<std::pair<std::string, int>> all() const;  // every key, sorted by key (bytes)

  Transaction transaction() { return Transaction(*this); }
  bool in_transaction() const;

  // Copies the write-ahead log into the main file. Automatic checkpoints are off because one
  // costs about 10 ms, a dropped frame; the engine calls this when a scene loads. Does nothing
  // inside a transaction.
  void checkpoint();

  // Copies the store to <folder>/prefs.sqlite.bak (SQLite's online backup into a new file,
  // then renamed over the old backup), if an integrity check passes. The engine calls this
  // when a scene loads. Does nothing in memory, inside a transaction or when read-only.
  void back_up();

  // Replaces every key with `entries` in one transaction: all of them land, or nothing changes.
  // False with the reason in `error` when the store cannot be written.
  bool replace_all(const std::vector<std::pair<std::string, int>>& entries, std::string* error = nullptr);

  bool writable() const;           // false while writes are being dropped
  bool persistent() const;         // true if writes reach a file (not a store in memory or a copy)
  const Opening& opening() const;
  std::string last_error() const;  // the latest failure with its path and cause; "" if none
  // <folder>/prefs.sqlite; empty for a store in memory.
  const std::filesystem::path& file() const;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

// The engine's store, for game code: each call forwards to Engine::current().prefs().
namespace PlayerPrefs {
int get_int(std::string_view key, int fallback = 0);
void set_int(std::string_view key, int value);
bool has_key(std::string_view key);
void delete_key(std::string_view key);
void delete_all();
std::vector<std::pair<std::string, int>> all();

// A Prefs::Transaction on the engine's store.
class Transaction {
 public:
  Transaction();
  bool commit() { return tx_.commit(); }
  void rollback() { tx_.rollback(); }

 private:
  Prefs::Transaction tx_;
};
}  // namespace PlayerPrefs

}  // namespace mf
