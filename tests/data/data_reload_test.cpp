// Every load of the game scene goes by the data files as they are then: an edited file counts
// at the next load (also when its size did not change), an unchanged bad one is reported again.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "data/data_dir.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "scenes/game/game_scene.h"
#include "scenes/scenes.h"

namespace mf {
namespace {

constexpr const char* kGood = "[[level]]\nmonsters = [1, 10]\n";
constexpr const char* kBad = "[[level]]\nmonsters = [1, 11]\n";  // the same size

class DataReloadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(folder_);
    std::filesystem::copy_file(data_dir() / "units.toml", folder_ / "units.toml",
                               std::filesystem::copy_options::overwrite_existing);
    set_data_dir(folder_);
  }
  void TearDown() override {
    set_data_dir({});
    std::filesystem::remove_all(folder_);
  }
  // Writes the levels file, loads the game scene and tells whether the load reported it.
  bool load_reports_bad_levels(const char* levels) {
    std::ofstream(folder_ / "levels.toml", std::ios::trunc) << levels;
    Debug::Capture log;
    engine_.load_scene_now(kGameSceneIndex);
    const std::string expected = "error: " + (folder_ / "levels.toml").string() +
                                 ":2:16: unit kind 11 in 'monsters' is out of range, expected 1 to 10";
    return log.contains(expected);
  }

  std::filesystem::path folder_ =
      std::filesystem::temp_directory_path() / ("mf_data_reload_" + std::to_string(::getpid()));
  Engine engine_;
  bool registered_ = (scenes::register_all_scenes(), true);
};

TEST_F(DataReloadTest, EachLoadReadsTheFilesAsTheyAreThen) {
  EXPECT_FALSE(load_reports_bad_levels(kGood));
  EXPECT_TRUE(load_reports_bad_levels(kBad));
  EXPECT_TRUE(load_reports_bad_levels(kBad)) << "still bad, still said";
  EXPECT_FALSE(load_reports_bad_levels(kGood));
}

}  // namespace
}  // namespace mf
