#pragma once
// `mergefight` on a data folder with a script on its standard input; its JSON lines are read as
// they come, so that a test can kill it (SIGKILL) at a moment of its choosing.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

extern char** environ;

namespace mf::test {

class GameProcess {
 public:
  GameProcess(const std::filesystem::path& data_dir, const std::filesystem::path& script) {
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    int in = ::open(script.c_str(), O_RDONLY | O_CLOEXEC);
    int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    std::vector<std::string> args = {MF_BINARY,  "--headless", "--scene", "1",        "--data-dir",
                                     data_dir.string(), "--seed", "7", "--offline", "--script", "-"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, null, 2);
    int rc = posix_spawn(&pid_, MF_BINARY, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    ::close(in);
    ::close(null);
    read_fd_ = out[0];
    if (rc != 0) throw std::runtime_error("cannot start " + std::string(MF_BINARY));
  }
  ~GameProcess() {
    kill();
    ::close(read_fd_);
  }
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  // The value of the next line that holds `key` ("dump", "prefs"); nothing once the output ended
  // (or after a minute). With `stop_at_log`, also stops (returning nothing, `stopped_at_log`
  // set) at the first log line of that text.
  std::optional<nlohmann::json> next(const std::string& key, const std::string& stop_at_log = "") {
    stopped_at_log = false;
    for (;;) {
      auto nl = pending_.find('\n');
      if (nl != std::string::npos) {
        std::string line = pending_.substr(0, nl);
        pending_.erase(0, nl + 1);
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_object()) continue;
        if (j.contains(key)) return j[key];
        if (!stop_at_log.empty() && j.value("log", "") == stop_at_log) {
          stopped_at_log = true;
          return std::nullopt;
        }
        continue;
      }
      pollfd p{read_fd_, POLLIN, 0};
      if (poll(&p, 1, 60000) <= 0) return std::nullopt;
      char buffer[65536];
      ssize_t n = ::read(read_fd_, buffer, sizeof buffer);
      if (n <= 0) return std::nullopt;
      pending_.append(buffer, static_cast<std::size_t>(n));
    }
  }
  bool stopped_at_log = false;

  void kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  int wait() {
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t pid_ = -1;
  int read_fd_ = -1;
  std::string pending_;
};

}  // namespace mf::test
