// The `mergefight` binary as scripts and tools see it: options, exit codes and the JSON lines.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

struct RunResult {
  int code = -1;
  std::vector<std::string> lines;
};

// A fresh folder per run, so no run sees another's saves.
std::filesystem::path temp_folder() {
  static int runs = 0;
  auto dir = std::filesystem::temp_directory_path() /
             ("mf-cli-" + std::to_string(::getpid()) + "-" + std::to_string(runs++));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

RunResult run(const std::string& args, const std::string& script = "") {
  auto dir = temp_folder();
  std::string command = std::string(MF_BINARY) + " --data-dir " + (dir / "data").string() + " " + args;
  if (!script.empty()) {
    std::ofstream(dir / "script.txt") << script;
    command += " --script " + (dir / "script.txt").string();
  }
  command += " 2>/dev/null";
  RunResult r;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return r;
  char buffer[65536];
  while (std::fgets(buffer, sizeof buffer, pipe)) {
    std::string line = buffer;
    if (!line.empty() && line.back() == '\n') line.pop_back();
    r.lines.push_back(line);
  }
  int status = ::pclose(pipe);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

struct ExitCase {
  const char* name;
  const char* args;
  const char* script;
  int code;
};

class CliExit : public testing::TestWithParam<ExitCase> {};

TEST_P(CliExit, EndsWithTheDocumentedCode) {
  const ExitCase& c = GetParam();
  EXPECT_EQ(run(c.args, c.script).code, c.code);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CliExit,
    testing::Values(ExitCase{"Help", "--help", "", 0},
                    ExitCase{"UnknownOption", "--bogus", "", 2},
                    ExitCase{"OptionWithoutValue", "--headless --seed", "", 2},
                    ExitCase{"TinyWindow", "--window 10x10", "", 2},
                    ExitCase{"FillOutOfRange", "--headless --ads-fill 1.5", "", 2},
                    ExitCase{"UnknownScene", "--headless --scene 77 --frames 1", "", 2},
                    ExitCase{"FramesThenStop", "--headless --scene 9 --frames 3", "", 0},
                    ExitCase{"CleanScript", "--headless --scene 9", "step 2\n# a comment\n\nwait 0.5\nkey a\nprefs\nquit\n", 0},
                    ExitCase{"SyntaxError", "--headless --scene 9", "step 2\nfrobnicate 3\n", 2},
                    ExitCase{"BadNumber", "--headless --scene 9", "step many\n", 2},
                    ExitCase{"RuntimeError", "--headless --scene 9", "click no_such_button\nstep 1\n", 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Cli, EveryLineOfAScriptedRunIsOneJsonObject) {
  RunResult r = run("--headless --scene 9 --seed 3", "step 3\ndump\nprefs\nclick nothing_here\nfrobnicate\n");
  EXPECT_EQ(r.code, 2);
  ASSERT_FALSE(r.lines.empty());
  bool dumped = false, prefs = false;
  int error_lines = 0;
  for (const auto& line : r.lines) {
    auto j = nlohmann::json::parse(line, nullptr, false);
    ASSERT_FALSE(j.is_discarded()) << line;
    ASSERT_TRUE(j.is_object()) << line;
    if (j.contains("dump")) {
      dumped = true;
      EXPECT_EQ(j["dump"]["scene"], 9);
      EXPECT_NEAR(j["dump"]["t"].template get<double>(), 3.0 / 60.0, 1e-6);
      EXPECT_TRUE(j["dump"]["visible"].is_array());
    }
    if (j.contains("prefs")) prefs = j["prefs"].is_object();
    if (j.contains("error")) ++error_lines;
  }
  EXPECT_TRUE(dumped);
  EXPECT_TRUE(prefs);
  // The failed click and the unknown command each name their line.
  ASSERT_EQ(error_lines, 2);
  EXPECT_NE(r.lines.back().find("line 5"), std::string::npos) << r.lines.back();
}

TEST(Cli, SameSeedSameRun) {
  const char* script = "step 30\ndump\n";
  RunResult a = run("--headless --scene 1 --seed 11", script);
  RunResult b = run("--headless --scene 1 --seed 11", script);
  ASSERT_EQ(a.code, 0);
  EXPECT_EQ(a.lines, b.lines);
}

}  // namespace
