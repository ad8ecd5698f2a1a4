// The settings panel pressed through the real touch path, and the haptic tick under the
// vibration switch.
#include <gtest/gtest.h>

#include <string>

#include "game/board/game_controller.h"
#include "game/hooks/game_hooks.h"
#include "game/progress/game_manager.h"
#include "game/screens/ui_manager.h"
#include "game/settings/haptic_tick.h"
#include "game/settings/setting_ui.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/haptics.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/script.h"
#include "platform/ui.h"
#include "game/progress/progress.h"
#include "scenes/game/game_scene_settings.h"

namespace mf {
namespace {

// Builds a small game scene with the settings panel, presses its buttons by script and checks the
// stored switches, the plates, the click sound and the haptic pulses. A press clears the sound and
// pulse histories, clicks, runs a frame and reports what was recorded. The store, the plates and
// the feedback are checked separately because they treat values other than 0 and 1 differently.
class SettingsPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto sandbox = std::make_unique<SandboxVibrator>();
    // The engine takes ownership in the next line, so this borrowed pointer is taken first and
    // stays usable only while the engine keeps the vibrator.
    vibrator = sandbox.get();
    engine.set_haptics(std::move(sandbox));
    SceneManager::register_scene(1, "game", [](Scene& s) {
      s.create("GameManager").add<GameManager>();
      Progress& progress = s.create("Progress").add<Progress>();
      GameHooks& hooks = progress.object().add<GameHooks>();
      hooks.sound = build_sound_services(s).hooks;
      GameController& board = s.create("GameController").add<GameController>();
      board.progress = &progress;
      s.create("UiManager").add<UiManager>().gamecontroller_script = &board;
      GameObject& canvas = s.create("Canvas");
      canvas.add<Canvas>();
      GameObject& panel = s.create("setting_panel", &canvas);
      panel.add<RectTransform>().stretch();
      // Switched off before its parts are added, so the hooks and progress set below are in place
      // before the panel is first shown.
      panel.set_active(false);
      SettingUi& settings = build_setting_panel(s, panel);
      settings.hooks = &hooks;
      settings.progress = &progress;
    });
    engine.load_scene_now(1);
    engine.frame();
  }

  // Looked up anew at each call, so after a scene load this gives the new scene's panel and not a
  // dangling one.
  GameObject& panel() { return *SceneManager::active().find("Canvas/setting_panel"); }
  GameController& board() { return *find_object_of_type<GameController>(true); }
  GameObject& look(const std::string& button, const std::string& which) {
    return *SceneManager::active().find("Canvas/setting_panel/" + button + "/" + which);
  }
  bool shows_on(const std::string& button) {
    // Reads each plate's own flag, so the answer does not depend on whether the panel above it is
    // shown. Exactly one of the two must be set.
    const bool on = look(button, "on").active_self(), off = look(button, "off").active_self();
    EXPECT_NE(on, off) << button << " shows both looks or none";
    return on;
  }

  // What the board's settings button does: input off, panel shown.
  void open_panel() {
    board().set_game_run(false);
    panel().set_active(true);
    engine.frame();
  }

  // Taps the named button through the UI, and tells whether "button" sounded and a tick was felt.
  struct Press {
    bool clicked, sounded, ticked;
  };
  Press press(const std::string& name) {
    // Emptying both histories first ties the sound and the pulse to this press alone.
    engine.audio().clear_history();
    vibrator->clear_pulses();
    const bool ok = runner.run_line("click " + name, 1) == ScriptRunner::Status::Ok;
    engine.frame();
    bool sounded = false;
    for (const VoiceInfo& v : engine.audio().history()) sounded |= v.settings.clip->name == "button";
    return {ok, sounded, !vibrator->pulses().empty()};
  }

  Engine engine;
  SandboxVibrator* vibrator = nullptr;
  // Holds a reference to `engine`, so it must be declared after it: members are constructed in
  // this order and destroyed in reverse.
  ScriptRunner runner{engine, [](const Json&) {}};
};

TEST_F(SettingsPanelTest, LooksShowTheStoredSwitchesWhenThePanelOpens) {
  struct Case {
    int sound, vibration;
    bool sound_on, vibration_on;
  };
  // A stored 2 counts as on for the plate, though it is not enough to let a sound play.
  for (const Case& c : {Case{1, 1, true, true}, Case{0, 1, false, true}, Case{2, 0, true, false}}) {
    // Hiding the panel first makes each case a real opening, which is when the looks must pick up
    // the new values.
    panel().set_active(false);
    PlayerPrefs::set_int("sound", c.sound);
    PlayerPrefs::set_int("vibration", c.vibration);
    open_panel();
    EXPECT_EQ(shows_on("btn_snd"), c.sound_on) << "sound " << c.sound;
    EXPECT_EQ(shows_on("btn_vibra"), c.vibration_on) << "vibration " << c.vibration;
  }
}

TEST_F(SettingsPanelTest, SoundSwitchClicksWhenTurnedOffAndIsSilentWhenTurnedOn) {
  open_panel();
  Press off = press("btn_snd");
  EXPECT_TRUE(off.clicked);
  EXPECT_TRUE(off.sounded);
  EXPECT_TRUE(off.ticked);
  EXPECT_EQ(PlayerPrefs::get_int("sound"), 0);
  EXPECT_FALSE(shows_on("btn_snd"));

  // Feedback follows the value held before the press: the first press found 1 and sounded, this
  // one finds 0 and stays silent.
  Press on = press("btn_snd");
  EXPECT_FALSE(on.sounded);
  EXPECT_TRUE(on.ticked);
  EXPECT_EQ(PlayerPrefs::get_int("sound"), 1);
  EXPECT_TRUE(shows_on("btn_snd"));
}

TEST_F(SettingsPanelTest, AStoredSoundOfTwoShowsOnPlaysNothingAndTheNextPressStoresOne) {
  PlayerPrefs::set_int("sound", 2);
  open_panel();
  EXPECT_TRUE(shows_on("btn_snd"));
  Press p = press("btn_snd");
  EXPECT_FALSE(p.sounded);
  // The press from 2 stores 1, not 0, so the plate stays on.
  EXPECT_EQ(PlayerPrefs::get_int("sound"), 1);
  EXPECT_TRUE(shows_on("btn_snd"));
}

TEST_F(SettingsPanelTest, VibrationSwitchTicksWhenTurnedOffAndNotWhenTurnedOn) {
  open_panel();
  Press off = press("btn_vibra");
  EXPECT_TRUE(off.ticked);
  EXPECT_TRUE(off.sounded);
  EXPECT_EQ(PlayerPrefs::get_int("vibration"), 0);
  EXPECT_FALSE(shows_on("btn_vibra"));

  // As with sound, the old value decides: vibration was 0 when this press came, so there is no
  // tick, while the click sound is unaffected.
  Press on = press("btn_vibra");
  EXPECT_FALSE(on.ticked);
  EXPECT_TRUE(on.sounded);
  EXPECT_EQ(PlayerPrefs::get_int("vibration"), 1);
  EXPECT_TRUE(shows_on("btn_vibra"));
}

TEST_F(SettingsPanelTest, CloseHandsTheBoardBackAndHidesThePanelQuietly) {
  open_panel();
  ASSERT_FALSE(board().game_run());
  Press p = press("btn_close");
  EXPECT_TRUE(p.clicked);
  EXPECT_FALSE(p.sounded);
  EXPECT_FALSE(p.ticked);
  EXPECT_TRUE(board().game_run());
  EXPECT_FALSE(panel().active_self());
}

TEST_F(SettingsPanelTest, TheSwitchesLiveInTheStoreAcrossReloads) {
  open_panel();
  press("btn_snd");
  press("btn_vibra");
  SceneManager::load(1);
  // The requested load is given a frame to finish before the panel is opened in the new scene.
  engine.frame();
  open_panel();
  EXPECT_FALSE(shows_on("btn_snd"));
  EXPECT_FALSE(shows_on("btn_vibra"));
}

TEST_F(SettingsPanelTest, TheTickIsFeltOnlyWhileVibrationIsExactlyOne) {
  struct Case {
    int stored;  // -1: key missing
    bool felt;
  };
  for (const Case& c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
    // A missing key must behave like off, so the case removes it and does not store a number.
    if (c.stored < 0) PlayerPrefs::delete_key("vibration");
    else PlayerPrefs::set_int("vibration", c.stored);
    vibrator->clear_pulses();
    find_object_of_type<UiManager>(true)->vibrate();
    EXPECT_EQ(!vibrator->pulses().empty(), c.felt) << "stored vibration " << c.stored;
  }
  PlayerPrefs::set_int("vibration", 1);
  // With one controller attached, a single tick gives two pulses in a fixed order, the device's
  // impact and then the rumble.
  vibrator->controllers = 1;
  vibrator->clear_pulses();
  haptic_tick();
  ASSERT_EQ(vibrator->pulses().size(), 2u);
  EXPECT_EQ(vibrator->pulses()[0].pattern, HapticPattern::HeavyImpact);
  EXPECT_EQ(vibrator->pulses()[1].pattern, HapticPattern::Rumble);
}

}  // namespace
}  // namespace mf
