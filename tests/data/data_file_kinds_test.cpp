// Data files that are not small regular files (a folder, a FIFO, a device, a huge file) are
// refused with one `file: what` error, and the game scene still opens: nothing aborts, hangs or
// reads without end.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "data/data_dir.h"
#include "data/units_data.h"
#include "platform/automation.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "scenes/game/game_scene.h"
#include "scenes/scenes.h"
#include "tests/platform/prefs_support.h"

namespace mf::test {
namespace {

struct FileKind {
  const char* name;
  std::function<void(const fs::path& file)> make;
  const char* why;
};

const FileKind kKinds[] = {
    {"Folder", [](const fs::path& f) { fs::create_directories(f / "inside"); }, "not a regular file (a folder)"},
    {"Fifo", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); }, "not a regular file (a pipe)"},
    {"LinkToEndlessDevice", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); },
     "not a regular file (a character device)"},
    {"Huge", [](const fs::path& f) { fs::resize_file((std::ofstream(f), f), 2 * 1024 * 1024); }, "larger than 1 MiB"},
};

class DataFileKinds : public testing::TestWithParam<FileKind> {};

TEST_P(DataFileKinds, AreRefusedWithOneLineAndTheSceneStillOpens) {
  TempFolder folder;
  const fs::path units = folder / "units.toml";
  GetParam().make(units);
  ASSERT_FALSE(testing::Test::HasFatalFailure());
  std::string expected = units.string() + ": cannot open the file: " + GetParam().why;
  EXPECT_EQ(load_units(units).error(), expected);

  fs::copy_file(data_dir() / "levels.toml", folder / "levels.toml");
  set_data_dir(folder.path());
  {
    Engine engine;
    Debug::Capture log;
    scenes::register_all_scenes();
    engine.load_scene_now(kGameSceneIndex);
    engine.run_frames(2);
    EXPECT_EQ(log.count("error: " + expected), 1);
    EXPECT_EQ(Automation::dump()["cells"].size(), 15u);
  }
  set_data_dir({});
}

INSTANTIATE_TEST_SUITE_P(Cases, DataFileKinds, testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mf::test
