// The game screen at every window shape, walked through every panel the player can open: each
// control the player can reach lies on the screen, clear of the banner strip and of every other
// control, big enough for a finger (48 dp), and nothing covers it; the top bar's level and balance
// stay apart at seven digits each.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/screens/ui_manager.h"
#include "platform/ads.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/rich_text.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/script.h"
#include "platform/ui.h"
#include "scenes/game/game_scene.h"
#include "scenes/scenes.h"
#include "tests/platform/prefs_support.h"
#include "tests/support/layout_check.h"

namespace mf {
namespace {

using test::Shape;
const Shape kShapes[] = {{540, 960, 1.0f},    {1080, 1920, 2.625f}, {1080, 2400, 2.625f},
                         {1440, 1920, 2.0f},  {1024, 576, 1.0f},    {1920, 1080, 1.0f}};

// Bold UI type is wider than the 0.55 em the headless default assumes; measure on the safe side.
class WideMeasure final : public TextMeasure {
 public:
  float width_of(std::string_view utf8, float font_size) const override {
    return 0.68f * font_size * static_cast<float>(utf8.size());
  }
  float bold_width_of(std::string_view utf8, float font_size) const override {
    return 0.76f * font_size * static_cast<float>(utf8.size());
  }
};

class ScreenLayout : public ::testing::TestWithParam<Shape> {
 protected:
  void open(int level = 0, int coins = 0) {
    runner_.reset();
    engine_.reset();
    EngineConfig config;
    config.data_dir = folder_.path();
    config.screen_width = GetParam().width;
    config.screen_height = GetParam().height;
    engine_ = std::make_unique<Engine>(config);
    engine_->ui().set_text_measure(std::make_shared<WideMeasure>());
    ads::SandboxSettings sandbox;
    sandbox.fill_rate = 1.0f;
    sandbox.latency_seconds = 0.2f;
    ads::set_sandbox_settings(sandbox);
    runner_ = std::make_unique<ScriptRunner>(*engine_, [this](const Json& line) {
      if (line.contains("error")) errors_.push_back(line["error"].get<std::string>());
    });
    scenes::register_all_scenes();
    engine_->load_scene_now(kGameSceneIndex);
    engine_->run_frames(2);
    // Keys written after the first start's defaults; the reload reads them.
    if (level || coins) {
      PlayerPrefs::set_int("level_general", level);
      PlayerPrefs::set_int("coin", coins);
      engine_->load_scene_now(kGameSceneIndex);
      engine_->run_frames(2);
    }
    // The banner strip comes 3 s after the ad manager; the first hint has typed itself out by 9 s.
    engine_->run_seconds(9.0);
  }

  void click(const std::string& name) {
    errors_.clear();
    runner_->run_line("click " + name, 1);
    ASSERT_TRUE(errors_.empty()) << "click " << name << ": " << errors_.back();
    engine_->run_frames(3);
  }
  void wait(double seconds) { engine_->run_seconds(seconds); }
  UiManager& ui() { return *find_object_of_type<UiManager>(true); }

  // The controls the player can reach now: those of the panel on top when one is open (it takes
  // every tap around its card), else those of the heads-up group and the tutorial.
  void check(const std::string& state) {
    SCOPED_TRACE(test::shape_name(GetParam()) + ", " + state);
    UiSystem& ui_system = engine_->ui();
    const GameObject* panel = nullptr;
    for (const Handle<GameObject>* p : {&ui().winpanel, &ui().lose_panel, &ui().card_panel, &ui().setting_panel,
                                        &ui().new_character_monster_panel, &ui().new_character_warrior_panel})
      if (*p && (*p)->active_in_hierarchy()) panel = p->get();

    std::vector<Rect> banners;
    const std::vector<test::Control> controls = test::reachable_controls(ui_system, panel, banners);
    ASSERT_EQ(banners.size(), 1u) << "the banner strip should be on screen";
    test::expect_reachable(ui_system, controls, banners, GetParam());
  }

  test::TempFolder folder_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<ScriptRunner> runner_;
  std::vector<std::string> errors_;
};

TEST_P(ScreenLayout, EveryPanelStateKeepsItsControlsReachable) {
  open();
  check("first start: the shop's ad forms and the first hint");
  ASSERT_TRUE(ui().btn_monster_ads && ui().btn_monster_ads->active_in_hierarchy());
  GameObject* got_it = SceneManager::active().find("tutorial_ok_0");
  ASSERT_TRUE(got_it && got_it->active_in_hierarchy()) << "the first hint's button should be among the controls";

  click("btn_open_card_panel");
  check("card panel, monsters");
  click("btn_show_warriors");
  check("card panel, warriors");
  click("btn_close_card_panel");
  click("btn_open_setting");
  check("settings");
  click("btn_close");
  ui().show_panel_new_character_monster();
  engine_->run_frames(3);
  check("new monster");
  click("btn_close_new_character_monster_panel");
  ui().show_panel_new_character_warrior();
  engine_->run_frames(3);
  check("new warrior");
  click("btn_close_new_character_warrior_panel");
  check("board again, the hint back");

  click("btn_fight");
  wait(0.5);
  check("fight");
  ui().show_win();
  wait(2.6);
  check("win panel, claim only");
  wait(1.6);
  check("win panel, no thanks too");

  open(3, 500);
  ASSERT_TRUE(ui().btn_monster_ && ui().btn_monster_->active_in_hierarchy());
  check("level 4: the shop's coin forms, no tutorial");
  click("btn_fight");
  ui().show_lose();
  wait(1.6);
  check("lose panel");
}

TEST_P(ScreenLayout, LevelAndBalanceStayApartAtSevenDigits) {
  open(9999998, 9999999);
  engine_->run_frames(2);
  Label& level = *ui().level_nbr_txt;
  Label& coins = *ui().txt_mmoney;
  ASSERT_EQ(level.text, "LEVEL9999999");
  ASSERT_EQ(coins.text, "9999999");
  const TextMeasure& measure = engine_->ui().text_measure();
  // The words as drawn: centred in their rects at the size the labels took.
  auto extent = [&](Label& label) {
    const Rect r = label.get<RectTransform>()->reference_rect();
    const float w = measure.bold_width_of(label.text, label.font_size);
    EXPECT_LE(w, r.w + 0.5f) << label.text << " does not fit its rect";
    return Rect{r.center().x - w * 0.5f, r.y, w, r.h};
  };
  const Rect words = extent(level);
  extent(coins);
  const Rect balance = ui().txt_mmoney->object().parent()->get<RectTransform>()->reference_rect();
  EXPECT_FALSE(test::overlap(words, balance)) << test::describe(words) << " touches the balance " << test::describe(balance);
  EXPECT_GE(level.font_size, 40.0f) << "the level shrank past reading";
}

// A window turned while the game runs lays itself out again, panels included.
TEST_P(ScreenLayout, TurningTheWindowLaysTheScreenOutAgain) {
  open();
  Screen::set_size(GetParam().height, GetParam().width);
  engine_->run_frames(2);
  check("turned, the first hint");
  click("btn_open_card_panel");
  check("turned, card panel");
}

INSTANTIATE_TEST_SUITE_P(WindowShapes, ScreenLayout, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return test::shape_name(info.param); });

}  // namespace
}  // namespace mf
