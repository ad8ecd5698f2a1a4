// The whole road from a fresh data folder through the `mergefight` binary, as JSON lines: the
// consent panel, yes, the game scene 6 s later, a rewarded buy served by the primary network,
// and a retry that shows the secondary network's interstitial. A second launch skips the panel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/platform/prefs_support.h"
#include "tests/support/mergefight_run.h"

namespace mf::test {
namespace {

using nlohmann::json;

// A run on `folder`'s saves: a second run there is the next launch of the same install.
std::vector<json> run_game(const fs::path& folder, const std::string& script, const std::string& options = "") {
  // Saves go to a subfolder of the given folder. The checks below are EXPECT because ASSERT cannot
  // be used in a function that returns a value, so callers get the lines even after a bad run.
  const BinaryRun run = run_mergefight("--seed 5 " + options, script, folder / "data");
  EXPECT_EQ(run.exit_code, 0) << "exit status";
  EXPECT_TRUE(run.malformed_lines().empty()) << "every line is one JSON object";
  return run.lines;
}

// Keeps the order of the output, so index n is the script's dump number n, counted from 0.
std::vector<json> dumps_of(const std::vector<json>& lines) {
  std::vector<json> out;
  for (auto& j : lines)
    if (j.contains("dump")) out.push_back(j["dump"]);
  return out;
}

// Compares whole names: "btn_monster_ads" does not count as "btn_monster_".
bool has(const json& list, const std::string& name) {
  for (auto& n : list)
    if (n == name) return true;
  return false;
}

json ad(const char* network, const char* format, const std::string& unit) {
  json j;
  j["network"] = network;
  j["format"] = format;
  j["unit"] = unit;
  return j;
}

// Compares just these three keys, so an entry may carry more, such as its slot or placement.
bool same_ad(const json& entry, const json& expected) {
  return entry["network"] == expected["network"] && entry["format"] == expected["format"] &&
         entry["unit"] == expected["unit"];
}

// The waits bracket the scene change: 5.9 s after the answer it is still to come, and at 5.9 +
// 0.15 = 6.05 s it is done. Adding or removing a dump shifts the indexes the test reads.
const char* kFirstLaunch =
    "step 1\n"
    "dump\n"
    "click OnClickYes\n"
    "wait 5.9\n"
    "dump\n"
    "wait 0.15\n"
    "dump\n"
    "wait 1\n"               // the ad manager's loads answer after 0.5 s
    "click btn_monster_ads\n"
    "step 3\n"
    "dump\n"
    "wait 6.5\n"             // headless, the rewarded ad closes by itself after 6 s
    "click btn_fight\n"
    "click btn_retr\n"      // retry: the secondary interstitial, then the scene reloads
    "step 3\n"
    "dump\n"
    "prefs\n"
    "quit\n";

TEST(ConsentScript, FirstLaunchConsentThenGameThenARewardedBuyAndARetry) {
  TempFolder folder;
  auto lines = run_game(folder.path(), kFirstLaunch);
  for (auto& j : lines) EXPECT_FALSE(j.contains("error")) << j.dump();
  auto dumps = dumps_of(lines);
  // Must stop the test here, because the fixed indexes below would run past a shorter list.
  ASSERT_EQ(dumps.size(), 5u);

  const json& panel = dumps[0];
  EXPECT_EQ(panel["scene"], 0);
  EXPECT_TRUE(has(panel["visible"], "TermsPanel"));
  EXPECT_TRUE(has(panel["visible"], "OnClickYes"));
  EXPECT_EQ(panel["consent"]["terms_panel"], true);

  EXPECT_EQ(dumps[1]["scene"], 0) << "5.9 s after the answer";
  EXPECT_TRUE(has(dumps[1]["visible"], "LoadingBar"));
  EXPECT_FALSE(has(dumps[1]["visible"], "TermsPanel"));
  EXPECT_EQ(dumps[2]["scene"], 1) << "6 s after the answer";

  const json& rewarded = dumps[3];
  const std::string slot1 = "nv-app-0000000000000000/0000000401";
  // An assertion, since the lines below look up keys inside this value and a null has none.
  ASSERT_FALSE(rewarded["ads"]["full_screen"].is_null());
  EXPECT_TRUE(same_ad(rewarded["ads"]["full_screen"], ad("primary", "rewarded", slot1)));
  EXPECT_EQ(rewarded["ads"]["full_screen"]["slot"], 1);
  // Read from the same dump as the full-screen ad, so the monster is on the board while the ad is
  // still up.
  EXPECT_EQ(rewarded["players"]["monsters"].size(), 2u) << "the reward is granted right after the call";

  const json& retried = dumps[4];
  const json& shown = retried["ads"]["shown"];
  std::vector<json> full_screen;
  // The list also holds banners and keeps the ads of before the retry, so it is narrowed to the
  // full-screen formats before the order is compared.
  for (auto& e : shown)
    if (e["format"] == "rewarded" || e["format"] == "interstitial") full_screen.push_back(e);
  ASSERT_EQ(full_screen.size(), 2u) << shown.dump();
  EXPECT_TRUE(same_ad(full_screen[0], ad("primary", "rewarded", slot1)));
  EXPECT_TRUE(same_ad(full_screen[1], ad("secondary", "interstitial", "Interstitial_Android")));
  EXPECT_EQ(full_screen[1]["placement"], "Interstitial_Android");
  EXPECT_TRUE(same_ad(shown[0], ad("primary", "smart", "nv-app-0000000000000000/0000000101")))
      << "the banner strip came first, 3 s after the game scene opened";

  // Stays null if the script printed no prefs line, and then both comparisons below fail.
  json prefs;
  for (auto& j : lines)
    if (j.contains("prefs")) prefs = j["prefs"];
  EXPECT_EQ(prefs["TermsShown"], 1);
  EXPECT_EQ(prefs["userConsent"], 1);
}

TEST(ConsentScript, SecondLaunchSkipsThePanelAndOpensTheGameSevenSecondsLater) {
  TempFolder folder;
  // The first launch answers no and waits past the 6 s, so the second finds a saved answer. That
  // one is a 0, which shows that the panel is skipped for a refusal as well.
  run_game(folder.path(), "step 1\nclick OnClickNo\nwait 6.1\nquit\n");
  // Brackets the longer delay of a launch without the panel: 6.9 s is too early, 6.9 + 0.15 = 7.05
  // s is late enough.
  auto lines = run_game(folder.path(), "step 1\ndump\nwait 6.9\ndump\nwait 0.15\ndump\nprefs\nquit\n");
  auto dumps = dumps_of(lines);
  ASSERT_EQ(dumps.size(), 3u);
  EXPECT_FALSE(has(dumps[0]["visible"], "TermsPanel"));
  EXPECT_TRUE(has(dumps[0]["visible"], "LoadingBar"));
  EXPECT_EQ(dumps[1]["scene"], 0);
  EXPECT_EQ(dumps[2]["scene"], 1);
  for (auto& j : lines) {
    if (j.contains("prefs")) {
      EXPECT_EQ(j["prefs"]["userConsent"], 0);
    }
  }
}

TEST(ConsentScript, CommandLineFillAndOfflineReachTheNetworks) {
  TempFolder folder;
  // Waiting 8 s carries the script past the 6 s scene change, so the buy button is there to click.
  const char* script = "step 1\nclick OnClickYes\nwait 8\nclick btn_monster_ads\nstep 3\ndump\nquit\n";
  auto unfilled = dumps_of(run_game(folder.path(), script, "--ads-fill 0 --ads-latency 0.1"));
  ASSERT_EQ(unfilled.size(), 1u);
  EXPECT_TRUE(unfilled[0]["ads"]["shown"].empty()) << "nothing fills, not even the fallbacks";

  // Needs its own folder: the first run saved an answer, and with the panel skipped there would be
  // no OnClickYes to press.
  TempFolder offline_folder;
  auto lines = run_game(offline_folder.path(), script, "--offline");
  // The count is exact, so a new guarded call on this road, or one lost, changes it.
  int guard_lines = 0;
  for (auto& j : lines)
    if (j.contains("log") && j["log"] == "Error. Check internet connection!") ++guard_lines;
  EXPECT_EQ(guard_lines, 4) << "adapter start, manager creation, the screen's banner, the rewarded buy";
  auto dumps = dumps_of(lines);
  ASSERT_EQ(dumps.size(), 1u);
  EXPECT_TRUE(dumps[0]["ads"]["shown"].empty());
}

}  // namespace
}  // namespace mf::test
