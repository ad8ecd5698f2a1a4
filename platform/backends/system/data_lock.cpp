/*
 * Lets one process at a time use a save folder, by holding an exclusive flock on prefs.lock inside
 * it. The returned object owns the descriptor, and closing it, in the destructor or when the
 * process dies, frees the lock. A leftover prefs.lock file therefore blocks nobody.
 */
#include "platform/data_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace mf {

std::unique_ptr<DataFolderLock> DataFolderLock::acquire(const std::filesystem::path& folder, std::string* why,
                                                        Failure* failure) {
  auto fail = [&](Failure kind, std::string text) -> std::unique_ptr<DataFolderLock> {
    if (why) *why = std::move(text);
    if (failure) *failure = kind;
    return nullptr;
  };
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const std::filesystem::path file = folder / "prefs.lock";
  // Without O_CLOEXEC a program started from here would inherit the descriptor and could keep the
  // lock held after this process ends.
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return fail(Failure::Error, "cannot lock the save folder: " + file.string() + ": " + std::strerror(errno));
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved first, since close() may overwrite errno.
    int err = errno;
    ::close(fd);
    if (err == EWOULDBLOCK)
      return fail(Failure::Held, "another Merge Fight is running on the save folder " + folder.string() +
                                     "; close it first, or use another --data-dir");
    return fail(Failure::Error, "cannot lock the save folder: " + file.string() + ": " + std::strerror(err));
  }
  if (failure) *failure = Failure::None;
  return std::unique_ptr<DataFolderLock>(new DataFolderLock(fd));
}

DataFolderLock::~DataFolderLock() { ::close(fd_); }

}  // namespace mf
