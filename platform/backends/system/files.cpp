/*
 * Reads a whole small file into memory with a size limit, and finds the folder of the running
 * executable through /proc. Failures come back as an empty result, with the reason in `why` for
 * reads.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace mf {

namespace {

const char* kind_of(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a pipe";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a plain file";
}

// Uses the largest unit that divides evenly: 2048 gives "2 KiB", 1536 stays "1536 bytes".
std::string size_text(std::size_t bytes) {
  if (bytes % (1024 * 1024) == 0) return std::to_string(bytes / (1024 * 1024)) + " MiB";
  if (bytes % 1024 == 0) return std::to_string(bytes / 1024) + " KiB";
  return std::to_string(bytes) + " bytes";
}

}  // namespace

std::optional<std::string> read_small_file(const std::filesystem::path& file, std::string& why, std::size_t max_bytes) {
  // O_NONBLOCK: opening a FIFO must not wait for a writer. It changes nothing for regular files.
  int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    why = std::strerror(errno);
    return std::nullopt;
  }
  struct FdCloser {
    int fd;
    ~FdCloser() { ::close(fd); }
  } closer{fd};
  // Asking the open descriptor, not the path, ensures that the file checked is the one read.
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    why = std::strerror(errno);
    return std::nullopt;
  }
  if (!S_ISREG(st.st_mode)) {
    why = std::string("not a regular file (") + kind_of(st.st_mode) + ")";
    return std::nullopt;
  }
  if (static_cast<std::size_t>(st.st_size) > max_bytes) {
    why = "larger than " + size_text(max_bytes);
    return std::nullopt;
  }
  std::string text;
  text.resize(static_cast<std::size_t>(st.st_size));
  std::size_t filled = 0;
  // The file may grow while it is read: read past its size by one byte to notice.
  char extra;
  while (true) {
    // For a 10-byte file, once `filled` is 10 the next read goes to `extra`: 0 bytes means the
    // end, 1 byte means the file grew. An empty file starts there and yields an empty string, not
    // nullopt.
    char* to = filled < text.size() ? text.data() + filled : &extra;
    std::size_t room = filled < text.size() ? text.size() - filled : 1;
    ssize_t n = ::read(fd, to, room);
    if (n < 0) {
      if (errno == EINTR) continue;
      why = std::strerror(errno);
      return std::nullopt;
    }
    if (n == 0) break;
    if (filled >= text.size()) {
      why = "it changed while being read";
      return std::nullopt;
    }
    filled += static_cast<std::size_t>(n);
  }
  // A file that shrank meanwhile ends early; this cuts the unfilled tail.
  text.resize(filled);
  return text;
}

std::filesystem::path executable_folder() {
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  return self.parent_path();
}

}  // namespace mf
