// The store's reads, writes and transaction scopes.

#include <exception>
#include <limits>

#include "platform/log.h"
#include "platform/backends/sqlite/prefs_impl.h"

namespace mf {

// ---- failure bookkeeping

bool Prefs::Impl::may_write() {
  // The failure that lost the transaction has been logged already.
  if (tx_lost) return false;
  if (read_only) {
    // Refused writes are silent to the caller, so the first one is logged and the flag keeps the
    // rest from flooding the log.
    if (!drop_reported) {
      drop_reported = true;
      Debug::error("prefs: dropping writes to " + where() + " because it cannot be written");
    }
    return false;
  }
  return true;
}

// Every failure updates last_error, but only the first of a run is logged; write_done() ends the
// run.
void Prefs::Impl::write_failed(std::string_view what, int code) {
  last_error = "cannot " + std::string(what) + " in " + where() + ": " +
               sqlite::describe_error(db, code);
  // A transaction lands whole or not at all: after one failed write inside it (SQLite itself
  // rolls the whole transaction back on some failures, and only the statement on others) the
  // rest must neither land one by one nor commit without the failed write.
  if (depth > 0) tx_lost = true;
  if (write_failing) return;
  write_failing = true;
  Debug::error("prefs: " + last_error + "; further failures are not logged");
}

// Call this only once a write has really landed: after a single write outside a transaction, or
// after the outermost commit. A write inside an open scope can still be rolled back.
void Prefs::Impl::write_done() {
  if (!write_failing) return;
  write_failing = false;
  Debug::log("prefs: writing " + where() + " works again");
}

int Prefs::Impl::in_range(std::string_view key, sqlite3_int64 value) {
  constexpr sqlite3_int64 lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
  if (value >= lo && value <= hi) return static_cast<int>(value);
  // Clamps the value read and leaves the stored one alone: 3000000000 reads as 2147483647. The set
  // limits the warning to one per key.
  int read = value < lo ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
  if (out_of_range_reported.insert(std::string(key)).second)
    Debug::warning("prefs: \"" + std::string(key) + "\" holds " + std::to_string(value) +
                   ", beyond the 32-bit range of the store's values; it reads as " + std::to_string(read));
  return read;
}

void Prefs::Impl::read_failed(std::string_view what, int code) {
  last_error = "cannot " + std::string(what) + " from " + where() + ": " +
               sqlite::describe_error(db, code);
  if (read_failing) return;
  read_failing = true;
  Debug::error("prefs: " + last_error);
}

// ---- transaction scopes

int Prefs::Impl::begin() {
  // Depth grows even if no savepoint can be opened, so every begin() is matched by one end().
  ++depth;
  if (depth == 1) tx_lost = false;
  // A scope nested in a lost transaction opens no savepoint; end() takes its tx_lost path and
  // releases none.
  if (tx_lost) return depth;
  int rc = sqlite::Use(savepoint).step();
  if (rc != SQLITE_DONE) {
    write_failed("open a transaction", rc);
    tx_lost = true;  // without its savepoint the scope's writes would land one by one
  }
  return depth;
}

bool Prefs::Impl::end(int scope_depth, bool commit) {
  // Scopes must close innermost first. With 1 and 2 open, closing 1 first finds depth 2 and marks
  // the transaction lost; closing 2 then finds depth 1 and rolls everything back.
  if (scope_depth != depth) {
    Debug::error("prefs: transaction scopes closed out of order; rolling the transaction back");
    tx_lost = true;
  }
  if (tx_lost) {
    // Only the outermost scope rolls back, and only if SQLite has not done so itself, which
    // autocommit mode being on again shows. Inner scopes just count down.
    if (depth == 1 && !sqlite3_get_autocommit(db)) sqlite::Use(rollback).step();
    --depth;
    if (depth == 0) tx_lost = false;
    return false;
  }
  bool landed = true;
  if (commit) {
    int rc = sqlite::Use(release).step();
    if (rc == SQLITE_DONE) {
      // An inner release only folds its writes into the enclosing scope, so it proves nothing
      // about the disk.
      if (depth == 1) write_done();
    } else {
      landed = false;
      write_failed(depth == 1 ? "commit a transaction" : "close a transaction scope", rc);
      // A failed commit, on a busy database for example, can leave the transaction open. The
      // outermost scope ends it here; an inner one leaves that to the outermost.
      if (!sqlite3_get_autocommit(db)) {
        if (depth == 1) sqlite::Use(rollback).step();
        else tx_lost = true;
      }
    }
  } else {
    // Rolling back to a savepoint undoes its writes but keeps the savepoint itself, so the release
    // must follow to remove it. Writes of the enclosing scope survive.
    sqlite::Use(rollback_to).step();
    sqlite::Use(release).step();
    landed = false;
  }
  --depth;
  if (depth == 0) tx_lost = false;
  return landed;
}

// The exception count is taken at the start, so the destructor can tell an exception thrown inside
// the scope from one already in flight when it opened.
Prefs::Transaction::Transaction(Prefs& prefs)
    : prefs_(&prefs), depth_(prefs.impl_->begin()), exceptions_(std::uncaught_exceptions()) {}

Prefs::Transaction::~Transaction() {
  if (!open_) return;
  // Leaving the scope normally commits; leaving it through an exception rolls back.
  if (std::uncaught_exceptions() > exceptions_) rollback();
  else commit();
}

// True from a nested scope is not final, as an enclosing rollback still undoes its writes. A scope
// already closed returns false.
bool Prefs::Transaction::commit() {
  if (!open_) return false;
  open_ = false;
  return prefs_->impl_->end(depth_, true);
}

void Prefs::Transaction::rollback() {
  if (!open_) return;
  open_ = false;
  prefs_->impl_->end(depth_, false);
}

// ---- the store

Prefs::Prefs(const std::filesystem::path& folder) : impl_(std::make_unique<Impl>()) {
  impl_->open(folder);
}

Prefs::~Prefs() { impl_->close(); }

int Prefs::get_int(std::string_view key, int fallback) const {
  sqlite::Use use(impl_->get);
  int rc = use.bind(1, key).step();
  if (rc == SQLITE_ROW) return impl_->in_range(key, sqlite3_column_int64(use.get(), 0));
  if (rc != SQLITE_DONE) impl_->read_failed("read \"" + std::string(key) + "\"", rc);
  // Reached both for a missing key and for a failed read; only the latter is reported.
  return fallback;
}

bool Prefs::has_key(std::string_view key) const {
  sqlite::Use use(impl_->has);
  int rc = use.bind(1, key).step();
  if (rc != SQLITE_ROW && rc != SQLITE_DONE)
    impl_->read_failed("look up \"" + std::string(key) + "\"", rc);
  return rc == SQLITE_ROW;
}

std::vector<std::pair<std::string, int>> Prefs::all() const {
  std::vector<std::pair<std::string, int>> out;
  sqlite::Use use(impl_->list);
  int rc;
  while ((rc = use.step()) == SQLITE_ROW) {
    const char* key = reinterpret_cast<const char*>(sqlite3_column_text(use.get(), 0));
    // The size is asked for after the text, so it counts the bytes of the text form. Passing it
    // keeps a key with an embedded zero byte whole.
    int size = sqlite3_column_bytes(use.get(), 0);
    std::string name(key ? key : "", static_cast<std::size_t>(size));
    int value = impl_->in_range(name, sqlite3_column_int64(use.get(), 1));
    // The name is copied out of SQLite's buffer above because the next step invalidates that
    // buffer. It is moved only after in_range() has used it.
    out.emplace_back(std::move(name), value);
  }
  if (rc != SQLITE_DONE) impl_->read_failed("list the keys", rc);
  return out;
}

void Prefs::set_int(std::string_view key, int value) {
  if (!impl_->may_write()) return;
  int rc = sqlite::Use(impl_->set).bind(1, key).bind(2, value).step();
  if (rc != SQLITE_DONE) return impl_->write_failed("write \"" + std::string(key) + "\"", rc);
  // Inside a transaction the write has not landed yet, so the outermost commit reports success
  // instead.
  if (impl_->depth == 0) impl_->write_done();
}

void Prefs::delete_key(std::string_view key) {
  if (!impl_->may_write()) return;
  int rc = sqlite::Use(impl_->erase).bind(1, key).step();
  if (rc != SQLITE_DONE) return impl_->write_failed("delete \"" + std::string(key) + "\"", rc);
  if (impl_->depth == 0) impl_->write_done();
}

void Prefs::delete_all() {
  if (!impl_->may_write()) return;
  int rc = sqlite::Use(impl_->erase_all).step();
  if (rc != SQLITE_DONE) return impl_->write_failed("delete every key", rc);
  if (impl_->depth == 0) impl_->write_done();
}

bool Prefs::in_transaction() const { return impl_->depth > 0; }

void Prefs::checkpoint() {
  if (impl_->file.empty() || impl_->in_memory || impl_->depth > 0 || impl_->read_only) return;
  // Passive mode moves what it can from the log into the database file without waiting for other
  // readers or writers.
  int rc = sqlite3_wal_checkpoint_v2(impl_->db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr,
                                     nullptr);
  if (rc != SQLITE_OK) {
    impl_->last_error = "cannot checkpoint " + impl_->where() + ": " +
                        sqlite::describe_error(impl_->db, rc);
    Debug::warning("prefs: " + impl_->last_error);
  }
}

void Prefs::back_up() { impl_->back_up(); }

bool Prefs::replace_all(const std::vector<std::pair<std::string, int>>& entries, std::string* error) {
  auto refuse = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  // SQLite cannot nest BEGIN, and the COMMIT below would end the caller's transaction.
  if (impl_->depth > 0) return refuse("a transaction is open");
  if (impl_->read_only) return refuse("cannot write " + impl_->where());
  sqlite3* db = impl_->db;
  auto run = [&](const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); };
  // IMMEDIATE takes the write lock at once, so a locked database is refused before anything is
  // erased.
  int rc = run("BEGIN IMMEDIATE");
  if (rc != SQLITE_OK) return refuse("cannot write " + impl_->where() + ": " + sqlite::describe_error(db, rc));
  rc = sqlite::Use(impl_->erase_all).step();
  // The first failing insert stops the loop and leaves its error in rc, which skips the commit.
  for (std::size_t i = 0; rc == SQLITE_DONE && i < entries.size(); ++i)
    rc = sqlite::Use(impl_->set).bind(1, entries[i].first).bind(2, entries[i].second).step();
  if (rc == SQLITE_DONE) rc = run("COMMIT");
  // Steps succeed with SQLITE_DONE but COMMIT with SQLITE_OK, so only a finished commit passes
  // this test.
  if (rc != SQLITE_OK) {
    // The message is built before the rollback, which would overwrite the connection's error.
    std::string why = "cannot write " + impl_->where() + ": " + sqlite::describe_error(db, rc);
    if (!sqlite3_get_autocommit(db)) run("ROLLBACK");
    return refuse(why);
  }
  impl_->write_done();
  return true;
}

// Turns false after a failed write and true again once a later one lands.
bool Prefs::writable() const { return !impl_->read_only && !impl_->write_failing; }

bool Prefs::persistent() const { return !impl_->file.empty() && !impl_->in_memory && !impl_->read_only; }

const Prefs::Opening& Prefs::opening() const { return impl_->opening; }

std::string Prefs::last_error() const { return impl_->last_error; }

const std::filesystem::path& Prefs::file() const { return impl_->file; }

}  // namespace mf
