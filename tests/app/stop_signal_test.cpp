// SIGTERM and SIGINT stop a run in every mode, drawing or not, through the normal exit: the store
// is closed cleanly (its log folded in) and the run says it stopped.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <thread>

#include "tests/platform/prefs_support.h"
#include "tests/support/mergefight_run.h"

namespace mf::test {
namespace {

// Starts the built game as a child process for each mode, waits until it is running, sends the
// signal and checks how the process ends. The screenshot is the sign that it runs: its path
// replaces {shot} in the arguments or the script, and the test polls for that file. Both waits
// have a deadline, so a hanging game fails the test instead of blocking it.
struct StopCase {
  const char* name;
  const char* args;    // {shot} is where the run writes a screenshot once it is under way
  const char* script;  // empty: none
  int signal;
};

class StopSignal : public testing::TestWithParam<StopCase> {};

TEST_P(StopSignal, EndsTheRunCleanly) {
  const StopCase& c = GetParam();
  TempFolder root;
  const fs::path shot = root / "shot.png", data = root / "data", err = root / "stderr.txt";
  std::string args = std::string(c.args) + " --scene 1 --data-dir " + data.string();
  if (auto at = args.find("{shot}"); at != std::string::npos) args.replace(at, 6, shot.string());
  if (*c.script) {
    std::string script = c.script;
    // A script must contain the mark: without it find gives npos and replace throws.
    script.replace(script.find("{shot}"), 6, shot.string());
    write_file(root / "script.txt", script);
    args += " --script " + (root / "script.txt").string();
  }
  std::vector<std::string> words{MF_BINARY};
  // Cuts at spaces and drops empty words, so no path put into the arguments may contain a space.
  for (std::size_t at = 0; at < args.size();) {
    std::size_t end = args.find(' ', at);
    if (end == std::string::npos) end = args.size();
    if (end > at) words.push_back(args.substr(at, end - at));
    at = end + 1;
  }
  std::vector<char*> argv;
  // These pointers borrow the strings in words, which must stay unchanged until the spawn; the
  // null after them ends the list.
  for (auto& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, MF_BINARY, &actions, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&actions);

  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!fs::exists(shot) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ASSERT_TRUE(fs::exists(shot)) << "the run never got under way";
  std::this_thread::sleep_for(std::chrono::milliseconds(200));  // well into its frames
  ::kill(pid, c.signal);

  int status = 0;
  deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  pid_t done = 0;
  // With WNOHANG, waitpid gives 0 while the child still runs and its pid once it has ended.
  while ((done = waitpid(pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  if (done == 0) {
    ::kill(pid, SIGKILL);
    // SIGKILL cannot be caught, so this wait without a deadline returns and leaves no zombie.
    waitpid(pid, &status, 0);
    FAIL() << "still running 30 s after the signal";
  }
  ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal, not by itself";
  // The shell's convention for a signalled end: 143 for SIGTERM (15), 130 for SIGINT (2).
  EXPECT_EQ(WEXITSTATUS(status), 128 + c.signal);
  EXPECT_NE(read_file(err).find("stopped by SIG"), std::string::npos) << read_file(err);
  // SQLite removes the write-ahead log when the last connection closes cleanly, so a leftover file
  // would mean the store was still open at exit.
  EXPECT_FALSE(fs::exists(data / "prefs.sqlite-wal")) << "the store was closed";
}

INSTANTIATE_TEST_SUITE_P(
    Modes, StopSignal,
    testing::Values(StopCase{"HeadlessDrawing", "--headless --screenshot {shot}", "", SIGTERM},
                    StopCase{"HeadlessInterrupted", "--headless --screenshot {shot}", "", SIGINT},
                    StopCase{"ScriptInALongWait", "--headless --seed 1", "step 1\nscreenshot {shot}\nwait 86400\n", SIGTERM},
                    StopCase{"Window", "--screenshot {shot}", "", SIGTERM},
                    StopCase{"WindowInterrupted", "--screenshot {shot}", "", SIGINT}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mf::test
