#pragma once
// An exclusive lock on a save folder, so that two running games never write one store.
//
// The lock is an advisory lock (flock) on <folder>/prefs.lock, held while the object lives. The
// system drops it when the process ends in any way, a crash or a kill included, so a stale lock
// never blocks the next start.
//
//   std::string why;
//   auto lock = DataFolderLock::acquire(folder, &why);
//   if (!lock) { /* `why` says another game uses the folder, or what failed */ }

#include <filesystem>
#include <memory>
#include <string>

namespace mf {

class DataFolderLock {
 public:
  enum class Failure { None, Held, Error };

  // Creates the folder if needed and takes the lock without waiting. Nothing, with one line in
  // `why` and the kind in `failure`, if another process holds it or the lock file cannot be made.
  static std::unique_ptr<DataFolderLock> acquire(const std::filesystem::path& folder, std::string* why = nullptr,
                                                 Failure* failure = nullptr);
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

 private:
  explicit DataFolderLock(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace mf
