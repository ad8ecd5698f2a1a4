// The settings panel as the player sees it: each switch shows its "on" or "off" plate.
#include <gtest/gtest.h>

#include "game/progress/game_manager.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/script.h"
#include "platform/ui.h"
#include "scenes/game/game_scene_settings.h"
#include "tests/platform/render_support.h"

namespace mf {
namespace {

// Builds a scene with only the sound services and the settings panel, renders it offscreen and
// reads one pixel from a switch's plate to tell green from grey. Sound starts on and vibration is
// stored as off, then a scripted click turns sound off and a new capture must show the change. The
// test is skipped where no renderer is available.
TEST(SettingsPanelPicture, SwitchPlatesShowTheirState) {
  Engine engine;
  testing::OffscreenRenderer screen(engine);
  if (!screen.ok()) GTEST_SKIP() << "no offscreen renderer";
  SceneManager::register_scene(1, "game", [](Scene& s) {
    s.create("GameManager").add<GameManager>();
    build_sound_services(s);
    GameObject& canvas = s.create("Canvas");
    canvas.add<Canvas>();
    GameObject& panel = s.create("setting_panel", &canvas);
    panel.add<RectTransform>().stretch();
    panel.add<Image>().color = {0.05f, 0.07f, 0.12f, 1.0f};
    build_setting_panel(s, panel);
  });
  engine.load_scene_now(1);
  PlayerPrefs::set_int("vibration", 0);
  engine.run_frames(2);

  auto plate_colour = [&](const char* button, const char* shot) {
    Rect r = SceneManager::active().find(button)->get<RectTransform>()->reference_rect();
    testing::Picture p = screen.capture(shot);
    // A picture 540 pixels wide gives a scale of 0.5.
    const float scale = static_cast<float>(p.width) / 1080.0f;  // reference pixels to picture pixels
    return p.at(Vec2(r.x + r.w * 0.06f, r.y + r.h * 0.5f) * scale);
  };
  // The two colours lie about 0.36 apart, so a tolerance of 0.1 cannot accept one for the other.
  const Vec3 green(0.3f, 0.75f, 0.35f), grey(0.45f, 0.47f, 0.52f);
  EXPECT_LT(glm::length(plate_colour("btn_snd", "settings_sound_on") - green), 0.1f);
  EXPECT_LT(glm::length(plate_colour("btn_vibra", "settings_vibration_off") - grey), 0.1f);

  ScriptRunner runner(engine, [](const Json&) {});
  runner.run_line("click btn_snd", 1);
  // The flipped plate is captured only after a frame has run.
  engine.frame();
  EXPECT_LT(glm::length(plate_colour("btn_snd", "settings_sound_off") - grey), 0.1f);
}

}  // namespace
}  // namespace mf
