// The ad configuration file: the shipped placeholders load and have the documented forms, and
// a malformed file is refused with its line and column.
#include <filesystem>
#include <fstream>
#include <regex>

#include "data/ads_data.h"
#include "tests/ads/ads_test_support.h"

namespace mf::ads_test {
namespace {

// The process id and the counter keep names apart between parallel runs and between calls. The
// temporary stream closes at the end of its statement, so the text is written out when the path is
// returned; the caller removes the file.
std::filesystem::path write_temp(const std::string& text) {
  static int n = 0;
  auto path = std::filesystem::temp_directory_path() /
              ("mf_ads_" + std::to_string(::getpid()) + "_" + std::to_string(n++) + ".toml");
  std::ofstream(path) << text;
  return path;
}

std::string shipped_text() {
  std::ifstream in(data_dir() / "ads.toml");
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces the first match only. A `from` that no longer occurs fails the test, since otherwise
// the unchanged file would load and the case would prove nothing.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  auto at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST(AdsConfig, ShippedFileHoldsPlaceholdersOfTheDocumentedForms) {
  auto config = load_ads_config(data_dir() / "ads.toml");
  ASSERT_TRUE(config.ok()) << config.error();
  // Both forms hold 15 zeros, a 0 or 1 and ten digits; a slash marks an ad unit and a tilde an
  // application.
  const std::regex unit(R"(nv-app-0{15}[01]/\d{10})"), app(R"(nv-app-0{15}[01]~\d{10})");
  for (const PrimaryIds* ids : {&config->primary_android, &config->primary_ios}) {
    EXPECT_TRUE(std::regex_match(ids->application_id, app)) << ids->application_id;
    for (auto* list : {&ids->smart_banner, &ids->medium_rectangle, &ids->interstitial, &ids->rewarded})
      for (auto& id : *list) EXPECT_TRUE(std::regex_match(id, unit)) << id;
  }
  EXPECT_EQ(config->primary_ios.app_open, config->primary_ios.interstitial[0]);
  EXPECT_EQ(config->secondary_android.game_id, "0000000");
  EXPECT_EQ(config->secondary_ios.game_id, "");
  EXPECT_EQ(config->secondary_android.rewarded, "Rewarded_Android");
  EXPECT_EQ(config->secondary_ios.banner, "Banner_iOS");
}

struct BadFile {
  const char* name;
  std::string from, to;
  std::string message;  // part of the error after "file:line:column: "
};

class AdsConfigRefuses : public ::testing::TestWithParam<BadFile> {};

TEST_P(AdsConfigRefuses, ABrokenFileWithItsLine) {
  const auto& c = GetParam();
  auto path = write_temp(replaced(shipped_text(), c.from, c.to));
  auto config = load_ads_config(path);
  // Removed before the assertion, which leaves the function on failure and would keep the file.
  std::filesystem::remove(path);
  ASSERT_FALSE(config.ok());
  EXPECT_NE(config.error().find(path.string() + ":"), std::string::npos) << config.error();
  EXPECT_NE(config.error().find(c.message), std::string::npos) << config.error();
}

// Each case spoils the shipped text in one place, so the error can only come from there. The short
// unit id has nine digits instead of ten, the game id keeps its seven characters but has a letter
// O for a zero, and the misspelt key is reported as the missing `rewarded` field.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdsConfigRefuses,
    ::testing::Values(
        BadFile{"short_unit", "nv-app-0000000000000000/0000000302", "nv-app-0000000000000000/000000302",
                "slot 2 of 'interstitial'"},
        BadFile{"two_slots", "\"nv-app-0000000000000000/0000000402\", ", "", "list of three ad unit ids"},
        BadFile{"game_id_letters", "game_id = \"0000000\"", "game_id = \"00000O0\"", "expected seven digits"},
        BadFile{"app_id_slash", "application_id = \"nv-app-0000000000000000~0000000000\"",
                "application_id = \"nv-app-0000000000000000/0000000000\"", "'application_id'"},
        BadFile{"fill_out_of_range", "fill_rate = 1.0", "fill_rate = 1.5", "'fill_rate' is 1.5"},
        BadFile{"unknown_error", "unfilled_error = \"no_fill\"", "unfilled_error = \"nofill\"", "'unfilled_error'"},
        BadFile{"misspelt_key", "rewarded = \"Rewarded_Android\"", "rewarded_id = \"Rewarded_Android\"",
                "missing field 'rewarded'"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AdsConfig, AFileThatCannotBeReadLeavesTheIdsAsTheyWereAndSaysSo) {
  Engine engine;
  Debug::Capture log;
  ASSERT_TRUE(MediationSettings::load(data_dir() / "ads.toml"));
  // A copy, since the ids are static and a later load could overwrite them.
  std::string before = MediationSettings::android_interstitial_ad_1;
  EXPECT_FALSE(MediationSettings::load("/nonexistent/ads.toml"));
  EXPECT_EQ(MediationSettings::android_interstitial_ad_1, before);
  // One line in all, so the first, successful load has logged nothing.
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find("/nonexistent/ads.toml"), std::string::npos);
  EXPECT_EQ(MediationSettings::remove_ads, "removead");
}

TEST(AdsConfig, SandboxValuesComeFromTheFileAndTheCommandLineWins) {
  // Both values differ from the shipped 1.0 and 0.5, so the checks can't pass on the shipped
  // file's settings.
  auto path = write_temp(replaced(replaced(shipped_text(), "fill_rate = 1.0", "fill_rate = 0.25"),
                                  "latency_seconds = 0.5", "latency_seconds = 2"));
  ASSERT_TRUE(MediationSettings::load(path));
  std::filesystem::remove(path);
  EXPECT_FLOAT_EQ(ads::sandbox_settings().fill_rate, 0.25f);
  EXPECT_FLOAT_EQ(ads::sandbox_settings().latency_seconds, 2.0f);
  // Only `fill_rate` is overridden; the empty latency lets the file's 2 seconds through.
  ads::set_sandbox_overrides({.fill_rate = 0.75f, .latency_seconds = std::nullopt});
  EXPECT_FLOAT_EQ(ads::sandbox_settings().fill_rate, 0.75f);
  EXPECT_FLOAT_EQ(ads::sandbox_settings().latency_seconds, 2.0f);
  // The settings outlive the test, so the overrides are cleared and the shipped file is loaded
  // again for the tests that follow.
  ads::set_sandbox_overrides({});
  MediationSettings::load(data_dir() / "ads.toml");
}

}  // namespace
}  // namespace mf::ads_test
