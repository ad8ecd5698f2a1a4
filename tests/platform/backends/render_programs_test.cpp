// Linked programs kept in the data folder: the first start compiles and keeps every one, the next
// start loads them all and compiles none, and a damaged file is compiled again and replaced.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/backends/gles/gl.h"
#include "platform/log.h"
#include "tests/platform/render_support.h"
#include "tests/support/mergefight_run.h"

namespace mf {
namespace {

std::vector<std::filesystem::path> kept_files(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  if (std::filesystem::exists(folder))
    for (const auto& entry : std::filesystem::directory_iterator(folder)) files.push_back(entry.path());
  return files;
}

TEST(ProgramFolder, ASecondStartLoadsEveryProgramAndADamagedOneIsBuiltAgain) {
  // The driver offers program binaries only with its own shader cache on: a private one here.
  const auto root = test::fresh_folder("programs");
  ::setenv("MESA_SHADER_CACHE_DISABLE", "false", 1);
  ::setenv("XDG_CACHE_HOME", (root / "cache").c_str(), 1);
  EngineConfig config;
  config.data_dir = root / "data";
  const auto folder = config.data_dir / "programs";

  // One start: opens the renderer, which builds its programs. Logged lines are kept.
  std::vector<std::string> logged;
  GLint formats = 0;
  auto start = [&] {
    Engine engine(config);
    Debug::Capture log;
    testing::OffscreenRenderer view(engine);
    logged.insert(logged.end(), log.lines().begin(), log.lines().end());
    if (view.ok()) glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    return view.ok();
  };
  if (!start()) GTEST_SKIP() << "no offscreen GL here";
  const gles::ProgramCounts first = gles::program_counts();
  ASSERT_GT(first.compiled, 0);
  if (formats == 0) GTEST_SKIP() << "this driver offers no program binaries";
  const auto files = kept_files(folder);
  ASSERT_GE(files.size(), 2u);
  EXPECT_EQ(static_cast<int>(files.size()), first.compiled);
  EXPECT_EQ(first.loaded, 0);

  ASSERT_TRUE(start());
  const gles::ProgramCounts second = gles::program_counts();
  EXPECT_EQ(second.compiled, first.compiled) << "the second start compiled";
  EXPECT_EQ(second.loaded, first.compiled);

  // Damaged two ways: cut short, and the right length of rubbish.
  std::filesystem::resize_file(files[0], 10);
  const auto size = std::filesystem::file_size(files[1]);
  std::ofstream(files[1], std::ios::binary | std::ios::trunc) << std::string(size, 'x');
  ASSERT_TRUE(start());
  const gles::ProgramCounts third = gles::program_counts();
  EXPECT_EQ(third.compiled, first.compiled + 2);
  EXPECT_EQ(third.loaded, second.loaded + first.compiled - 2);
  EXPECT_GT(std::filesystem::file_size(files[0]), 10u) << "the damaged file was replaced";
  EXPECT_EQ(kept_files(folder).size(), files.size()) << "no stray files";
  EXPECT_TRUE(logged.empty()) << logged.front();
}

}  // namespace
}  // namespace mf
