// The game scene's music: the calm loop on the board, the fight's loop from the Fight button,
// silence once the fight is decided, and none while either the sound or the music switch is off.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "art/music.h"
#include "platform/audio.h"
#include "tests/game/board_scene_fixture.h"

namespace mf::test {
namespace {

class Music : public GameSceneTest {
 protected:
  // The music voice playing now: its clip's name, "" when none.
  std::string playing() {
    std::string found;
    for (const VoiceInfo& v : Engine::current().audio().playing())
      if (v.settings.group == "music") {
        EXPECT_TRUE(found.empty()) << "two music voices at once";
        EXPECT_TRUE(v.settings.loop);
        found = v.settings.clip ? v.settings.clip->name : "?";
      }
    return found;
  }
  void settle() { run_ok("wait 0.3"); }
};

TEST_F(Music, CalmOnTheBoardLivelyInTheFightSilentOnceDecided) {
  settle();
  EXPECT_EQ(playing(), "music_calm");
  run_ok("click btn_fight");
  settle();
  EXPECT_EQ(playing(), "music_battle");
  for (int i = 0; i < 120 && dump()["game_run"].get<bool>(); ++i) run_ok("wait 0.5");
  ASSERT_FALSE(dump()["game_run"].get<bool>()) << "the fight did not end";
  settle();
  EXPECT_EQ(playing(), "");
}

TEST_F(Music, FollowsTheSwitchesOfTheSettingsPanel) {
  struct Case {
    const char* button;  // flipped off, then on again
  };
  for (const Case& c : {Case{"btn_music"}, Case{"btn_snd"}}) {
    SCOPED_TRACE(c.button);
    run_ok("click btn_open_setting");
    run_ok(std::string("click ") + c.button);
    settle();
    EXPECT_EQ(playing(), "");
    run_ok(std::string("click ") + c.button);
    settle();
    EXPECT_EQ(playing(), "music_calm");
    run_ok("click btn_close");
  }
  // The music switch is kept, beside the sound switch.
  run_ok("click btn_open_setting");
  run_ok("click btn_music");
  EXPECT_EQ(store().get_int("music"), 0);
  EXPECT_EQ(store().get_int("sound"), 1);
  restart();
  settle();
  EXPECT_EQ(playing(), "");
}

TEST(MusicLoops, WholeBarsThatStartAndEndInSilence) {
  for (const char* name : {"calm", "battle"}) {
    SCOPED_TRACE(name);
    ClipRef clip = art::synthesise_music(name);
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->length(), art::music_length(name), 1e-3f);
    EXPECT_GT(clip->length(), 10.0f);
    const auto& s = clip->samples();
    double sum = 0;
    for (std::int16_t v : s) sum += static_cast<double>(v) * v;
    EXPECT_GT(std::sqrt(sum / static_cast<double>(s.size())), 1500.0) << "too quiet to be music";
    // The seam: the last and the first samples meet near silence, so the loop does not click.
    EXPECT_LT(std::abs(s.front()), 200);
    EXPECT_LT(std::abs(s.back()), 200);
  }
  Engine engine;  // a loop is shared for the life of the engine
  EXPECT_EQ(art::make_music("calm"), art::make_music("calm"));
  EXPECT_EQ(art::make_music("no such tune"), nullptr);
}

}  // namespace
}  // namespace mf::test
