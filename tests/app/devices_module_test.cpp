// The program loads the window, GL and sound libraries only when it needs a window: a headless
// run starts without them, a screenshot or a window brings them in, and a missing module is said.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/mergefight_run.h"

namespace {

using mf::test::RawRun;
using mf::test::run_binary;

bool printed(const RawRun& run, const std::string& text) {
  for (const auto& line : run.stderr_lines)
    if (line.find(text) != std::string::npos) return true;
  for (const auto& line : run.lines)
    if (line.find(text) != std::string::npos) return true;
  return false;
}

struct LoadCase {
  const char* name;
  const char* args;
  bool devices;  // the module and SDL are loaded
};

class DeviceLoading : public testing::TestWithParam<LoadCase> {};

// The dynamic loader names every library it opens (LD_DEBUG=files), so the run says what it loaded.
TEST_P(DeviceLoading, LoadsTheDeviceLibrariesOnlyForAPicture) {
  const LoadCase& c = GetParam();
  const auto dir = mf::test::fresh_folder("devices");
  std::string args = c.args;
  const auto shot = dir / "shot.png";
  if (c.devices) args += " --screenshot " + shot.string();
  RawRun run = run_binary(args, "step 2\ndump\nquit\n", {}, "LD_DEBUG=files");
  ASSERT_EQ(run.exit_code, 0);
  EXPECT_TRUE(printed(run, "file=libstdc++")) << "the loader's trace is missing: nothing was checked";
  for (const char* library : {"mergefight-devices.so", "file=libSDL2", "file=libSDL2_ttf", "file=libopenal", "file=libGLESv2"})
    EXPECT_EQ(printed(run, library), c.devices) << library;
  EXPECT_EQ(std::filesystem::exists(shot), c.devices);
}

INSTANTIATE_TEST_SUITE_P(Runs, DeviceLoading,
                         testing::Values(LoadCase{"HeadlessGameScene", "--headless --scene 1 --seed 3", false},
                                         LoadCase{"HeadlessConsent", "--headless --scene 0 --seed 3", false},
                                         LoadCase{"HeadlessScreenshot", "--headless --scene 1 --seed 3", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Runs `program` with `args` and `env` before it, its stderr collected apart.
RawRun run_command(const std::string& env, const std::filesystem::path& program, const std::string& args,
                   const std::filesystem::path& dir) {
  RawRun r;
  const std::string command = env + " " + program.string() + " " + args + " 2>" + (dir / "stderr.txt").string();
  FILE* pipe = ::popen(command.c_str(), "r");
  char buffer[1 << 12];
  while (pipe && std::fgets(buffer, sizeof buffer, pipe)) r.lines.emplace_back(buffer);
  const int status = pipe ? ::pclose(pipe) : -1;
  r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.stderr_lines = mf::test::read_lines(dir / "stderr.txt");
  return r;
}

// Without --data-dir the save goes to the user's data folder, found without the module.
TEST(DeviceModule, HeadlessRunFindsTheDefaultSaveFolderWithoutTheModule) {
  const auto dir = mf::test::fresh_folder("default-save");
  std::ofstream(dir / "script.txt") << "step 2\nquit\n";
  RawRun run = run_command("LD_DEBUG=files XDG_DATA_HOME=" + (dir / "share").string(), MF_BINARY,
                           "--headless --scene 1 --seed 3 --script " + (dir / "script.txt").string(), dir);
  ASSERT_EQ(run.exit_code, 0);
  EXPECT_TRUE(printed(run, "file=libstdc++")) << "the loader's trace is missing: nothing was checked";
  for (const char* library : {"mergefight-devices.so", "file=libSDL2"}) EXPECT_FALSE(printed(run, library)) << library;
  const auto save = dir / "share" / "MergeFight" / "mergefight";
  ASSERT_TRUE(std::filesystem::is_directory(save));
  EXPECT_FALSE(std::filesystem::is_empty(save));
}

// A program whose module is gone still plays headless, and says why it cannot draw.
TEST(DeviceModule, MissingModuleIsSaidAndHeadlessStillPlays) {
  const auto dir = mf::test::fresh_folder("no-devices");
  const auto copy = dir / "mergefight";
  std::error_code ec;
  std::filesystem::create_hard_link(MF_BINARY, copy, ec);
  if (ec) std::filesystem::copy_file(MF_BINARY, copy);
  auto run = [&](const std::string& args) {
    return run_command("", copy, "--data-dir " + (dir / "data").string() + " " + args, dir);
  };
  RawRun headless = run("--headless --scene 1 --seed 3 --frames 3");
  EXPECT_EQ(headless.exit_code, 0);
  EXPECT_FALSE(printed(headless, "devices module"));

  RawRun picture = run("--headless --scene 1 --seed 3 --frames 3 --screenshot " + (dir / "shot.png").string());
  EXPECT_EQ(picture.exit_code, 1);
  EXPECT_TRUE(printed(picture, "no devices module (looked for " + (dir / "mergefight-devices.so").string()));
  EXPECT_FALSE(std::filesystem::exists(dir / "shot.png"));
}

}  // namespace
