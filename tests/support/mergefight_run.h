#pragma once
// Runs the `mergefight` binary with a script, as tools and players' scripts do, and collects its
// JSON lines and exit code. Each run gets a fresh data folder unless one is given.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace mf::test {

struct BinaryRun {
  int exit_code = -1;
  std::vector<nlohmann::json> lines;  // one per stdout line; discarded values where not JSON
  std::vector<std::string> stderr_lines;

  std::vector<std::string> logs() const {
    std::vector<std::string> out;
    for (const auto& j : lines)
      if (j.is_object() && j.contains("log")) out.push_back(j["log"].get<std::string>());
    return out;
  }
  std::vector<std::string> errors() const {
    std::vector<std::string> out;
    for (const auto& j : lines)
      if (j.is_object() && j.contains("error")) out.push_back(j["error"].get<std::string>());
    return out;
  }
  // Every `dump` printed, in order.
  std::vector<nlohmann::json> dumps() const {
    std::vector<nlohmann::json> out;
    for (const auto& j : lines)
      if (j.is_object() && j.contains("dump")) out.push_back(j["dump"]);
    return out;
  }
  // Error lines, and log lines that start with "warning" or "error".
  std::vector<std::string> problems() const {
    std::vector<std::string> out = errors();
    for (const std::string& line : logs())
      if (line.rfind("warning", 0) == 0 || line.rfind("error", 0) == 0) out.push_back(line);
    return out;
  }
  // Lines that are not one JSON object each.
  std::vector<std::size_t> malformed_lines() const {
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (!lines[i].is_object()) out.push_back(i);
    return out;
  }
  // The last `dump` printed, or null.
  nlohmann::json last_dump() const {
    nlohmann::json d;
    for (const auto& j : lines)
      if (j.is_object() && j.contains("dump")) d = j["dump"];
    return d;
  }
};

// The folders a test process made, removed when it exits: every CI run starts hundreds of
// processes, and one of them copies the binary. MF_KEEP_TEST_FOLDERS=1 keeps them to look at.
class TestFolders {
 public:
  ~TestFolders() {
    if (const char* keep = std::getenv("MF_KEEP_TEST_FOLDERS"); keep && *keep && *keep != '0') return;
    std::error_code ignored;
    for (const auto& dir : made_) std::filesystem::remove_all(dir, ignored);
  }
  void add(const std::filesystem::path& dir) { made_.push_back(dir); }

 private:
  std::vector<std::filesystem::path> made_;
};

inline std::filesystem::path fresh_folder(const std::string& tag) {
  static TestFolders made;
  static int runs = 0;
  auto dir = std::filesystem::temp_directory_path() /
             ("mf-" + tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(runs++));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  made.add(dir);
  return dir;
}

inline std::vector<std::string> read_lines(const std::filesystem::path& file) {
  std::vector<std::string> out;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// The binary's stdout and stderr lines as printed, and its exit code.
struct RawRun {
  int exit_code = -1;
  std::vector<std::string> lines;
  std::vector<std::string> stderr_lines;
};

// Runs `mergefight` with exactly these options and `--data-dir` (a fresh folder unless one is
// given: runs that share one see each other's saves), the script (if any) from a file, standard
// error collected apart. `env` goes before the command ("MF_DATA_DIR=/x", "env -u DISPLAY").
inline RawRun run_binary(const std::string& args, const std::string& script = {},
                         const std::filesystem::path& data_dir = {}, const std::string& env = {}) {
  auto dir = fresh_folder("run");
  const std::filesystem::path data = data_dir.empty() ? dir / "data" : data_dir;
  std::string command = env + (env.empty() ? "" : " ") + std::string(MF_BINARY) + " --data-dir " + data.string() + " " + args;
  if (!script.empty()) {
    std::ofstream(dir / "script.txt") << script;
    command += " --script " + (dir / "script.txt").string();
  }
  command += " 2>" + (dir / "stderr.txt").string();
  RawRun run;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return run;
  std::string line;
  char buffer[1 << 16];
  while (std::fgets(buffer, sizeof buffer, pipe)) {
    line += buffer;
    if (line.back() != '\n') continue;
    line.pop_back();
    run.lines.push_back(std::move(line));
    line.clear();
  }
  int status = ::pclose(pipe);
  run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.stderr_lines = read_lines(dir / "stderr.txt");
  return run;
}

// A headless scripted run, its lines parsed as JSON. `args` are extra options ("--scene 1 --seed 3").
inline BinaryRun run_mergefight(const std::string& args, const std::string& script,
                                const std::filesystem::path& data_dir = {}, const std::string& env = {}) {
  RawRun raw = run_binary("--headless " + args, script, data_dir, env);
  BinaryRun run;
  run.exit_code = raw.exit_code;
  run.stderr_lines = std::move(raw.stderr_lines);
  for (const auto& line : raw.lines) run.lines.push_back(nlohmann::json::parse(line, nullptr, false));
  return run;
}

}  // namespace mf::test
