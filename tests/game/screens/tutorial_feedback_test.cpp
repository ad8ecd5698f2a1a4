// The first level's tutorial answers a tap on its button at once, keeps its two-second steps, and
// waits behind an open panel.
#include <gtest/gtest.h>

#include <string>

#include "platform/scene.h"
#include "platform/ui.h"
#include "tests/game/board_scene_fixture.h"

namespace mf::test {
namespace {

class TutorialFeedback : public GameSceneTest {
 protected:
  GameObject& object(const std::string& name) {
    GameObject* o = SceneManager::active().find(name);
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }
  bool on(const std::string& name) { return object(name).active_in_hierarchy(); }
  // Drawn and hit: its canvas is one the UI lays out.
  bool drawn(const std::string& name) {
    for (const std::string& n : engine().ui().visible_names())
      if (n == name) return true;
    return false;
  }
  float alpha(const std::string& hint) { return object(hint).get<Image>()->color.a; }
  float text_alpha(const std::string& hint) { return object(hint).find_child("text")->get<Label>()->color.a; }
  Engine& engine() { return Engine::current(); }

  // The first hint shown and typed out, its button ready.
  void first_hint_ready() {
    run_ok("wait 9");
    ASSERT_TRUE(on("tutorial_step_0"));
    ASSERT_TRUE(on("tutorial_ok_0")) << "the first hint has not typed itself out";
  }
};

TEST_F(TutorialFeedback, TheButtonHidesAtOnceAndTheHintFadesOverTheWait) {
  first_hint_ready();
  const float face = alpha("tutorial_step_0"), words = text_alpha("tutorial_step_0");
  run_ok("click tutorial_ok_0");
  frames(1);
  EXPECT_FALSE(on("tutorial_ok_0")) << "the button should go as soon as it is tapped";
  EXPECT_TRUE(on("tutorial_step_0"));
  // A second tap finds nothing to press, so it cannot skip the next hint.
  EXPECT_TRUE(run("click tutorial_ok_0").has_value());

  run_ok("wait 1");
  EXPECT_NEAR(alpha("tutorial_step_0"), face * 0.5f, face * 0.1f);
  EXPECT_NEAR(text_alpha("tutorial_step_0"), words * 0.5f, words * 0.1f);
  EXPECT_FALSE(on("tutorial_step_1"));

  // The steps keep their timing: two seconds after the tap the hint goes and the next one comes.
  run_ok("wait 0.8");
  EXPECT_TRUE(on("tutorial_step_0"));
  EXPECT_FALSE(on("tutorial_step_1"));
  run_ok("wait 0.3");
  EXPECT_FALSE(on("tutorial_step_0"));
  EXPECT_TRUE(on("tutorial_step_1"));
  EXPECT_FLOAT_EQ(alpha("tutorial_step_1"), face) << "the next hint shows at full strength";
}

TEST_F(TutorialFeedback, HintsWaitBehindAnOpenPanelAndComeBackAsTheyWere) {
  first_hint_ready();
  EXPECT_TRUE(drawn("tutorial_step_0"));
  run_ok("click btn_open_card_panel");
  frames(2);
  EXPECT_FALSE(drawn("tutorial_step_0")) << "the hint shows through the card panel";
  EXPECT_TRUE(on("tutorial_step_0")) << "the tutorial itself goes on";
  run_ok("click btn_close_card_panel");
  frames(2);
  EXPECT_TRUE(drawn("tutorial_step_0"));
  run_ok("click tutorial_ok_0");
  run_ok("wait 2.1");
  EXPECT_TRUE(on("tutorial_step_1"));
}

}  // namespace
}  // namespace mf::test
