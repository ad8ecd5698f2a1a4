// Opening the store: a fresh file, a damaged one (moved aside), or one that cannot be written.

#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <system_error>

#include "platform/log.h"
#include "platform/backends/sqlite/prefs_impl.h"

namespace mf {
namespace {

namespace fs = std::filesystem;

// Automatic checkpoints are off (one costs a dropped frame); past this many pages in the log
// a commit checkpoints anyway, so a session that never loads a scene cannot grow it unbounded.
constexpr int kWalPagesForcingCheckpoint = 4096;  // 16 MiB of 4 KiB pages

enum class Mode { ReadWrite, ReadOnly, Immutable };
enum class Outcome { Ok, Damaged, Unusable };

struct Attempt {
  Outcome outcome = Outcome::Ok;
  std::string cause;
};

bool is_damage(int code) {
  int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

int force_checkpoint_when_large(void*, sqlite3* db, const char* name, int pages) {
  if (pages >= kWalPagesForcingCheckpoint)
    sqlite3_wal_checkpoint_v2(db, name, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  return SQLITE_OK;
}

// Runs a statement that yields at most one row of text; `out` receives that text.
int single_text(sqlite3* db, const char* sql, std::string* out = nullptr) {
  sqlite::Statement stmt;
  int rc = stmt.prepare(db, sql);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(stmt.get());
  if (rc == SQLITE_ROW) {
    if (out) {
      const unsigned char* text = sqlite3_column_text(stmt.get(), 0);
      *out = text ? reinterpret_cast<const char*>(text) : "";
    }
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
    }
  }
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// SQLite URIs take the path with %, ? and # escaped.
std::string immutable_uri(const fs::path& file) {
  std::string uri = "file:";
  for (char c : file.string()) {
    if (c == '%' || c == '?' || c == '#') {
      static const char* hex = "0123456789ABCDEF";
      uri += '%';
      uri += hex[(c >> 4) & 0xf];
      uri += hex[c & 0xf];
    } else {
      uri += c;
    }
  }
  return uri + "?immutable=1";
}

std::string utc_stamp() {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

fs::path with_suffix(const fs::path& file, std::string_view suffix) {
  fs::path p = file;
  p += std::string(suffix);
  return p;
}

// Moves the file and its -wal and -shm beside it, to <file>.broken-<UTC time>[-n]. Returns the
// new name, or empty with `error` set.
fs::path move_aside(const fs::path& file, std::string& error) {
  std::string base = ".broken-" + utc_stamp();
  fs::path broken = with_suffix(file, base);
  std::error_code ec;
  for (int n = 2; fs::exists(broken, ec) || fs::exists(with_suffix(broken, "-wal"), ec); ++n)
    broken = with_suffix(file, base + "-" + std::to_string(n));
  for (std::string_view part : {"", "-wal", "-shm"}) {
    fs::path from = with_suffix(file, part);
    if (!part.empty() && !fs::exists(from, ec)) continue;
    // A stale -wal left behind would be replayed into the fresh store, so every part must go.
    fs::rename(from, with_suffix(broken, part), ec);
    if (ec) {
      error = "cannot rename " + from.string() + ": " + ec.message();
      return {};
    }
  }
  return broken;
}

// Empty, or exactly our one table with its two columns. Anything else is somebody else's
// database; it is judged before the first write so that it can be moved aside unchanged (even
// switching the journal mode rewrites its header).
int check_schema(sqlite3* db, std::string& damage) {
  sqlite::Statement objects;
  int rc = objects.prepare(db, "SELECT type, name FROM sqlite_schema WHERE name NOT LIKE 'sqlite!_%' ESCAPE '!'");
  if (rc != SQLITE_OK) return rc;
  bool has_table = false;
  while ((rc = sqlite3_step(objects.get())) == SQLITE_ROW) {
    auto text = [&](int column) {
      const unsigned char* t = sqlite3_column_text(objects.get(), column);
      return std::string(t ? reinterpret_cast<const char*>(t) : "");
    };
    if (text(0) == "table" && text(1) == "prefs") {
      has_table = true;
      continue;
    }
    damage = "not a store of this game: it holds the " + text(0) + " \"" + text(1) + "\"";
    return SQLITE_ERROR;
  }
  if (rc != SQLITE_DONE) return rc;
  if (!has_table) return SQLITE_OK;

  sqlite::Statement columns;
  if ((rc = columns.prepare(db, "SELECT name FROM pragma_table_info('prefs') ORDER BY cid")) != SQLITE_OK)
    return rc;
  std::string names;
  while ((rc = sqlite3_step(columns.get())) == SQLITE_ROW) {
    const unsigned char* t = sqlite3_column_text(columns.get(), 0);
    names += names.empty() ? "" : ",";
    names += t ? reinterpret_cast<const char*>(t) : "";
  }
  if (rc != SQLITE_DONE) return rc;
  if (names != "key,value") {
    damage = "not a store of this game: its table \"prefs\" has the columns " + names;
    return SQLITE_ERROR;
  }
  return SQLITE_OK;
}

int configure(sqlite3* db, bool on_disk, std::string& damage) {
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, 2000);
  std::string check;
  int rc = single_text(db, "PRAGMA quick_check", &check);
  if (rc != SQLITE_OK) return rc;
  if (check != "ok") {
    damage = "integrity check: " + check;
    return SQLITE_CORRUPT;
  }
  if ((rc = check_schema(db, damage)) != SQLITE_OK) return rc;
  if (on_disk) {
    // On a read-only file the mode stays as it is; reading works either way.
    if ((rc = single_text(db, "PRAGMA journal_mode=WAL")) != SQLITE_OK) return rc;
    if ((rc = single_text(db, "PRAGMA synchronous=NORMAL")) != SQLITE_OK) return rc;
    sqlite3_wal_autocheckpoint(db, 0);
    sqlite3_wal_hook(db, force_checkpoint_when_large, nullptr);
  }
  if (!sqlite3_db_readonly(db, "main")) {
    rc = single_text(db,
                     "CREATE TABLE IF NOT EXISTS prefs ("
                     "key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID");
  }
  return rc;
}

int prepare_all(Prefs::Impl& s) {
  struct Entry {
    sqlite::Statement* stmt;
    const char* sql;
  };
  const Entry entries[] = {
      {&s.get, "SELECT value FROM prefs WHERE key = ?1"},
      {&s.set, "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
               "ON CONFLICT (key) DO UPDATE SET value = excluded.value"},
      {&s.has, "SELECT 1 FROM prefs WHERE key = ?1"},
      {&s.erase, "DELETE FROM prefs WHERE key = ?1"},
      {&s.erase_all, "DELETE FROM prefs"},
      {&s.list, "SELECT key, value FROM prefs ORDER BY key"},
      {&s.savepoint, "SAVEPOINT prefs_scope"},
      {&s.release, "RELEASE prefs_scope"},
      {&s.rollback_to, "ROLLBACK TO prefs_scope"},
      {&s.rollback, "ROLLBACK"},
  };
  for (const Entry& e : entries) {
    int rc = e.stmt->prepare(s.db, e.sql);
    if (rc != SQLITE_OK) return rc;
  }
  return SQLITE_OK;
}

void finalize_all(Prefs::Impl& s) {
  for (sqlite::Statement* stmt : {&s.get, &s.set, &s.has, &s.erase, &s.erase_all, &s.list,
                                  &s.savepoint, &s.release, &s.rollback_to, &s.rollback})
    stmt->finalize();
}

// Closes without folding the log into the file: a damaged store is kept as it was found.
void close_untouched(Prefs::Impl& s) {
  finalize_all(s);
  if (!s.db) return;
  sqlite3_db_config(s.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_close_v2(s.db);
  s.db = nullptr;
}

// Copies every page of `from` into `to` (SQLite's online backup); the result code.
int copy_database(sqlite3* to, sqlite3* from) {
  sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
  if (!backup) return sqlite3_errcode(to);
  int rc = sqlite3_backup_step(backup, -1);
  int finish = sqlite3_backup_finish(backup);
  return rc == SQLITE_DONE ? finish : rc;
}

// A store in memory: empty, or starting as a copy of `source`.
int open_in_memory(Prefs::Impl& s, sqlite3* source) {
  int rc = sqlite3_open_v2(":memory:", &s.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc == SQLITE_OK && source) rc = copy_database(s.db, source);
  std::string unused;
  if (rc == SQLITE_OK) rc = configure(s.db, false, unused);
  if (rc == SQLITE_OK) rc = prepare_all(s);
  return rc;
}

bool refuses_writes(const fs::path& path) {
  return faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0 && (errno == EACCES || errno == EROFS);
}

// Why the store cannot be written, when the system can tell. SQLite's own cause often names a
// side file it failed to create instead (on a read-only mount: "No such file or directory",
// for the -shm that is not there).
std::string unwritable_cause(const fs::path& file, const std::string& sqlite_cause) {
  const fs::path folder = file.parent_path();
  struct statvfs mount {};
  if (statvfs(folder.c_str(), &mount) == 0 && (mount.f_flag & ST_RDONLY))
    return "the folder " + folder.string() + " is on a read-only file system";
  if (refuses_writes(file)) return "the file is read-only";
  if (refuses_writes(folder)) return "the folder " + folder.string() + " is read-only";
  return sqlite_cause;
}

Attempt try_open(Prefs::Impl& s, const fs::path& file, Mode mode) {
  std::string name = mode == Mode::Immutable ? immutable_uri(file) : file.string();
  int flags = SQLITE_OPEN_NOMUTEX;
  if (mode == Mode::ReadWrite) flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  else flags |= SQLITE_OPEN_READONLY;
  if (mode == Mode::Immutable) flags |= SQLITE_OPEN_URI;

  int rc = sqlite3_open_v2(name.c_str(), &s.db, flags, nullptr);
  std::string damage;
  if (rc == SQLITE_OK) rc = configure(s.db, true, damage);
  if (rc == SQLITE_OK) rc = prepare_all(s);
  if (rc == SQLITE_OK) return {};

  Attempt a;
  if (!damage.empty()) {
    a = {Outcome::Damaged, damage};
  } else if (is_damage(rc)) {
    a = {Outcome::Damaged, sqlite::describe_error(s.db, rc)};
  } else if ((rc & 0xff) == SQLITE_ERROR && s.db && sqlite3_db_readonly(s.db, "main") == 1) {
    a = {Outcome::Unusable, "the file is read-only and holds no store yet"};
  } else if ((rc & 0xff) == SQLITE_ERROR) {
    // A database, but its "prefs" table is not ours.
    a = {Outcome::Damaged, "not a store of this game: " + sqlite::describe_error(s.db, rc)};
  } else {
    a = {Outcome::Unusable, sqlite::describe_error(s.db, rc)};
  }
  close_untouched(s);
  return a;
}

}  // namespace

namespace sqlite {
std::string describe_error(sqlite3* db, int code) {
  std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
  int sys = db ? sqlite3_system_errno(db) : 0;
  if (sys != 0) text += std::string(" (") + std::strerror(sys) + ")";
  return text;
}
}  // namespace sqlite

std::string Prefs::Impl::where() const {
  return file.empty() ? std::string("the in-memory store") : file.string();
}

void Prefs::Impl::close() {
  finalize_all(*this);
  if (db) sqlite3_close_v2(db);
  db = nullptr;
}

namespace {

// Puts the backup in place of a store that was moved aside. False if there is none.
bool restore_backup(const fs::path& file) {
  fs::path backup = with_suffix(file, ".bak");
  std::error_code ec;
  if (!fs::is_regular_file(backup, ec)) return false;
  fs::copy_file(backup, file, fs::copy_options::overwrite_existing, ec);
  return !ec;
}

void remove_store_files(const fs::path& file) {
  std::error_code ec;
  for (std::string_view part : {"", "-wal", "-shm"}) fs::remove(with_suffix(file, part), ec);
}

}  // namespace

void Prefs::Impl::open(const fs::path& folder) {
  // Nothing on disk can be used: the run goes on with a store in memory, kept for this run only.
  auto fail = [&](const std::string& message) {
    last_error = message;
    in_memory = true;
    opening.in_memory = true;
    opening.cause = message;
    Debug::error("prefs: " + message + "; progress is kept in memory and will not be saved");
    open_in_memory(*this, nullptr);
  };
  // The file opened read-only: the run plays on a copy of it in memory, so that the session
  // keeps its progress until the game closes (scenes read the store), and the file stays as it
  // was. Should the copy fail, the file itself is read and writes are dropped.
  auto play_from_copy = [&](const std::string& cause) {
    last_error = "cannot write " + file.string() + ": " + cause;
    opening.read_only = true;
    opening.cause = cause;
    finalize_all(*this);
    sqlite3* source = db;
    db = nullptr;
    int rc = open_in_memory(*this, source);
    if (rc == SQLITE_OK) {
      in_memory = true;
      sqlite3_db_config(source, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
      sqlite3_close_v2(source);
      Debug::error("prefs: " + last_error + "; playing from a copy in memory, progress will not be saved");
      return;
    }
    std::string why = sqlite::describe_error(db, rc);
    close();
    db = source;
    prepare_all(*this);
    read_only = true;
    Debug::error("prefs: " + last_error + "; reading it (a copy in memory failed: " + why +
                 "), but progress will not be saved");
  };

  if (folder.empty()) {
    open_in_memory(*this, nullptr);
    return;
  }
  file = folder / "prefs.sqlite";
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) return fail("cannot create the folder " + folder.string() + ": " + ec.message());

  Attempt a = try_open(*this, file, Mode::ReadWrite);
  if (a.outcome == Outcome::Damaged) {
    std::string move_error;
    fs::path broken = move_aside(file, move_error);
    if (broken.empty())
      return fail(file.string() + " is damaged (" + a.cause + ") and " + move_error);
    opening.moved_aside = broken;
    opening.damage = a.cause;
    last_error = file.string() + " was damaged (" + a.cause + ")";
    if (restore_backup(file)) {
      a = try_open(*this, file, Mode::ReadWrite);
      if (a.outcome == Outcome::Ok) {
        opening.restored = true;
        Debug::error("prefs: " + file.string() + " is damaged (" + opening.damage + "); moved it to " +
                     broken.string() + " and restored the last backup");
        return;
      }
      // The backup is no better: a fresh store it is.
      remove_store_files(file);
    }
    Debug::error("prefs: " + file.string() + " is damaged (" + opening.damage + "); moved it to " +
                 broken.string() + " and started a fresh store");
    a = try_open(*this, file, Mode::ReadWrite);
    if (a.outcome != Outcome::Ok) return fail("cannot create " + file.string() + ": " + a.cause);
  }
  if (a.outcome == Outcome::Ok && sqlite3_db_readonly(db, "main"))
    return play_from_copy(unwritable_cause(file, "the file is read-only"));
  if (a.outcome == Outcome::Ok) return;

  // Cannot be opened for writing (read-only folder, a folder in the way ...): read what exists.
  std::string cause = a.cause;
  if (fs::is_regular_file(file, ec)) {
    Attempt r = try_open(*this, file, Mode::ReadOnly);
    if (r.outcome != Outcome::Ok) r = try_open(*this, file, Mode::Immutable);
    if (r.outcome == Outcome::Ok) return play_from_copy(unwritable_cause(file, cause));
  }
  // With no file there, SQLite's cause is about the file it failed to create.
  if (!fs::exists(file, ec)) cause = unwritable_cause(file, cause);
  fail("cannot open " + file.string() + ": " + cause);
}

void Prefs::Impl::back_up() {
  if (file.empty() || in_memory || read_only || depth > 0) return;
  // Nothing written since the last copy: the copy is still the store (a level's reload often
  // writes nothing).
  const sqlite3_int64 changes = sqlite3_total_changes64(db);
  if (changes == backed_up_at) return;
  auto failed = [this](const std::string& why) {
    if (backup_failing) return;
    backup_failing = true;
    Debug::warning("prefs: cannot back up " + file.string() + ": " + why);
  };
  std::string check;
  int rc = single_text(db, "PRAGMA quick_check", &check);
  if (rc != SQLITE_OK) return failed(sqlite::describe_error(db, rc));
  // A damaged store must not replace the last good copy.
  if (check != "ok") return failed("integrity check: " + check);

  const fs::path fresh = with_suffix(file, ".bak-new");
  std::error_code ec;
  fs::remove(fresh, ec);
  sqlite3* copy = nullptr;
  rc = sqlite3_open_v2(fresh.c_str(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc == SQLITE_OK) rc = copy_database(copy, db);
  std::string why = rc == SQLITE_OK ? "" : sqlite::describe_error(copy, rc);
  if (sqlite3_close(copy) != SQLITE_OK && why.empty()) why = "cannot close " + fresh.string();
  if (why.empty()) {
    fs::rename(fresh, with_suffix(file, ".bak"), ec);
    if (ec) why = "cannot rename " + fresh.string() + ": " + ec.message();
  }
  if (!why.empty()) {
    remove_store_files(fresh);
    return failed(why);
  }
  backup_failing = false;
  backed_up_at = changes;
}

}  // namespace mf
