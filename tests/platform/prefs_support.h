#pragma once
// Helpers for the store's tests: a temporary folder, and child processes of this test binary
// that run a named scenario (a crash mid-transaction, an unprivileged user, a small file limit).

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace mf::test {

namespace fs = std::filesystem;

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "mf-prefs-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
    // Children that give up root must reach what is inside.
    fs::permissions(path_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec);
  }
  ~TempFolder() {
    std::error_code ec;
    for (auto& entry : fs::recursive_directory_iterator(path_, ec))
      if (entry.is_directory(ec)) fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const fs::path& path() const { return path_; }
  fs::path operator/(const std::string& name) const { return path_ / name; }

 private:
  fs::path path_;
};

inline std::string read_file(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void write_file(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Files in `folder` whose names start with `prefix`.
inline std::vector<fs::path> files_starting_with(const fs::path& folder, const std::string& prefix) {
  std::vector<fs::path> found;
  for (auto& entry : fs::directory_iterator(folder))
    if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
  std::sort(found.begin(), found.end());
  return found;
}

// The store's files cannot grow while this lives, as on a full disk (the process's file size
// limit; ctest runs each test in a process of its own). `bytes` is how far a file may reach.
class FullDisk {
 public:
  explicit FullDisk(rlim_t bytes = 1) {
    std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &old_);
    rlimit tight = old_;
    tight.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &tight);
  }
  ~FullDisk() { setrlimit(RLIMIT_FSIZE, &old_); }
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

 private:
  rlimit old_{};
};

// Where the store's next write-ahead frame will go, and a frame's size, from the log's index
// (the -shm file: the frame count at byte 16, the page size at 14, the frames already copied
// back at 96; once all are copied back the next write starts the log again).
struct LogEnd {
  std::uintmax_t next_frame = 0;
  std::uintmax_t frame_size = 0;
};

inline LogEnd log_end(const fs::path& folder) {
  std::ifstream shm(folder / "prefs.sqlite-shm", std::ios::binary);
  char header[136] = {};
  shm.read(header, sizeof header);
  std::uint16_t page = 0;
  std::uint32_t frames = 0, copied = 0;
  std::memcpy(&page, header + 14, sizeof page);
  std::memcpy(&frames, header + 16, sizeof frames);
  std::memcpy(&copied, header + 96, sizeof copied);
  std::uintmax_t frame = 24 + (page == 1 ? 65536u : page);
  if (frames == copied) frames = 0;
  return {32 + frames * frame, frame};
}

// ---- read-only folders and files, for a child that is not root

inline constexpr uid_t kNobody = 65534;

// Root ignores permission bits, so the child gives root up first.
inline void become_unprivileged() {
  if (geteuid() != 0) return;
  ASSERT_EQ(setgroups(0, nullptr), 0);
  ASSERT_EQ(setgid(kNobody), 0);
  ASSERT_EQ(setuid(kNobody), 0);
}

inline void hand_to_nobody(const fs::path& folder) {
  if (geteuid() != 0) return;
  ASSERT_EQ(chown(folder.c_str(), kNobody, kNobody), 0);
  for (auto& entry : fs::recursive_directory_iterator(folder))
    ASSERT_EQ(chown(entry.path().c_str(), kNobody, kNobody), 0);
}

inline void make_read_only(const fs::path& path) {
  fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
}

// ---- scenarios run in a child process

// What a scenario gets: the folder to work in, and a pipe to tell the parent where it is.
struct ChildContext {
  fs::path folder;
  int signal_fd = -1;
  void signal(char c) const {
    if (signal_fd >= 0) (void)!::write(signal_fd, &c, 1);
  }
  std::string option(const char* name) const {
    const char* v = std::getenv(name);
    return v ? v : "";
  }
};

using Scenario = std::function<void(const ChildContext&)>;

inline std::map<std::string, Scenario>& child_scenarios() {
  static std::map<std::string, Scenario> scenarios;
  return scenarios;
}

// At namespace scope: `const bool kRegistered = register_child_scenario("name", fn);`
inline bool register_child_scenario(const std::string& name, Scenario scenario) {
  child_scenarios()[name] = std::move(scenario);
  return true;
}

inline constexpr const char* kScenarioVar = "MF_PREFS_SCENARIO";
inline constexpr const char* kFolderVar = "MF_PREFS_FOLDER";
inline constexpr const char* kSignalFdVar = "MF_PREFS_SIGNAL_FD";
inline constexpr int kChildSignalFd = 97;

// This test binary again, running only PrefsChild.Run with a scenario.
class ChildProcess {
 public:
  ChildProcess(const std::string& scenario, const fs::path& folder, const fs::path& output,
               const std::vector<std::string>& extra_env = {})
      : output_(output) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    signal_fd_ = fds[0];
    int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);

    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
      if (std::string_view(*e).rfind("GTEST_", 0) != 0 && std::string_view(*e).rfind("MF_PREFS_", 0) != 0)
        env.emplace_back(*e);
    env.push_back(std::string(kScenarioVar) + "=" + scenario);
    env.push_back(std::string(kFolderVar) + "=" + folder.string());
    env.push_back(std::string(kSignalFdVar) + "=" + std::to_string(kChildSignalFd));
    for (auto& e : extra_env) env.push_back(e);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    std::string self = fs::read_symlink("/proc/self/exe").string();
    std::string filter = "--gtest_filter=PrefsChild.Run";
    char* argv[] = {self.data(), filter.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], kChildSignalFd);
    posix_spawn_file_actions_adddup2(&actions, out, 1);
    posix_spawn_file_actions_adddup2(&actions, out, 2);
    int rc = posix_spawn(&pid_, self.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    ::close(out);
    if (rc != 0) throw std::runtime_error("posix_spawn failed");
  }
  ~ChildProcess() {
    kill();
    ::close(signal_fd_);
  }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // The next byte the child signals; -1 if it closed the pipe (ended) or the time ran out.
  int next_signal(std::chrono::milliseconds timeout = std::chrono::seconds(60)) {
    pollfd p{signal_fd_, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(timeout.count())) <= 0) return -1;
    char c;
    return ::read(signal_fd_, &c, 1) == 1 ? c : -1;
  }

  void kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

  // Waits for the child to end (killing it after `timeout`); its exit code, or -1.
  int wait(std::chrono::seconds timeout = std::chrono::seconds(120)) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (pid_ > 0) {
      int status = 0;
      pid_t r = waitpid(pid_, &status, WNOHANG);
      if (r == pid_) {
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      if (std::chrono::steady_clock::now() > deadline) {
        kill();
        return -1;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return -1;
  }

  std::string output() const { return read_file(output_); }

 private:
  pid_t pid_ = -1;
  int signal_fd_ = -1;
  fs::path output_;
};

}  // namespace mf::test
