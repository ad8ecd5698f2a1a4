// Tutorial, typewriter, relay, panel switch, unit cards and unlock showcases, in an empty scene
// with the real store.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/screens/tutorial_manager.h"
#include "game/screens/ui_behaviours.h"
#include "game/screens/unit_cards.h"
#include "platform/engine.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace mf {
namespace {

// Each test builds its own Engine, and SetUp loads the scene that make() then fills through
// SceneManager::active().
class ScreensTest : public ::testing::Test {
 protected:
  void SetUp() override { engine.load_scene_now(-1); }
  Scene& scene() { return SceneManager::active(); }
  GameObject& make(const char* name, GameObject* parent = nullptr) { return scene().create(name, parent); }
  Engine engine;
};

// --- Tutorial ---

class TutorialTest : public ScreensTest {
 protected:
  void SetUp() override {
    // The base SetUp comes first because make() needs an active scene.
    ScreensTest::SetUp();
    canvas = &make("TutorialCanves");
    board = &make("board");
    shop = &make("shop");
    tutorial_object = &make("tutorial", canvas);
    // The tutorial stays inactive while its handles are filled in, because showing it is what
    // hides the covered objects. Activating it earlier would run that step with an empty list.
    tutorial_object->set_active(false);
    tutorial = &tutorial_object->add<TutorialManager>();
    tutorial->tutorial_canvas = canvas->handle();
    tutorial->disabled_object = {board->handle(), shop->handle()};
    for (int i = 0; i < 6; ++i) {
      auto& hint = make(("hint" + std::to_string(i)).c_str(), canvas);
      hint.set_active(false);
      hints.push_back(&hint);
      tutorial->tutorial_buttons.push_back(hint.handle());
    }
    tutorial_object->set_active(true);
  }
  GameObject *canvas, *board, *shop, *tutorial_object;
  TutorialManager* tutorial;
  std::vector<GameObject*> hints;
};

// SetUp has already shown the tutorial, so both objects start hidden here. Hiding the tutorial
// must bring them back in the same call, without a frame.
TEST_F(TutorialTest, ShownTutorialHidesTheObjectsItCovers) {
  EXPECT_FALSE(board->active_self());
  EXPECT_FALSE(shop->active_self());
  tutorial_object->set_active(false);
  EXPECT_TRUE(board->active_self());
  EXPECT_TRUE(shop->active_self());
}

// The runs of 1.9 s and 0.2 s bracket the two-second delay: no change at 1.9 s, done by 2.1 s.
// Hiding waits just as long as showing.
TEST_F(TutorialTest, StepsAppearAndGoAfterTwoSeconds) {
  tutorial->enable_button(0);
  engine.run_seconds(1.9);
  EXPECT_FALSE(hints[0]->active_self());
  engine.run_seconds(0.2);
  EXPECT_TRUE(hints[0]->active_self());
  tutorial->disable_tutorial(0);
  engine.run_seconds(1.9);
  EXPECT_TRUE(hints[0]->active_self());
  engine.run_seconds(0.2);
  EXPECT_FALSE(hints[0]->active_self());
}

TEST_F(TutorialTest, StepFiveIsNeverSeenAndEndsTheTutorialTwoSecondsLater) {
  tutorial->enable_button(5);
  int frames_seen = 0;
  // Looking after every frame for three seconds covers the two-second mark, when an ordinary step
  // would appear. A hint that flashed up for a single frame would be counted.
  for (int f = 0; f < 60 * 3; ++f) {
    engine.frame();
    if (hints[5]->active_in_hierarchy()) ++frames_seen;
  }
  EXPECT_EQ(frames_seen, 0);
  engine.run_seconds(1.1);  // 4 s after the call
  // The tutorial is a child of the canvas, but active_self() reads an object's own flag, so these
  // two checks require both to be switched off.
  EXPECT_FALSE(canvas->active_self());
  EXPECT_FALSE(tutorial_object->active_self());
  EXPECT_TRUE(board->active_self());
  EXPECT_TRUE(shop->active_self());
}

// Six hints make 0 to 5 the valid steps. The wait of 2.5 s is longer than the two-second delay, so
// a late effect of either call would show up here.
TEST_F(TutorialTest, StepOutsideTheHintsIsIgnored) {
  tutorial->enable_button(9);
  tutorial->disable_tutorial(-1);
  engine.run_seconds(2.5);
  for (auto* h : hints) EXPECT_FALSE(h->active_self());
  EXPECT_TRUE(tutorial_object->active_self());
}

// --- Typewriter ---

class TypewriterTest : public ScreensTest {
 protected:
  // The object is inactive while the label text and handles are set, because typing begins when it
  // is shown. The label's text at that moment is what gets typed, so it has to be in place before
  // the last set_active.
  TextAnimation& make_typewriter(const std::string& text) {
    root = &make("typed");
    root->set_active(false);
    label = &root->add<Label>();
    label->text = text;
    button = &make("continue");
    auto& t = root->add<TextAnimation>();
    t.text_label = Handle<Label>(label);
    t.button_object = button->handle();
    root->set_active(true);
    return t;
  }
  GameObject* root = nullptr;
  GameObject* button = nullptr;
  Label* label = nullptr;
};

// "M" is there before any frame has run, "e" follows within 0.06 s, and all six characters are out
// by 0.46 s. The button must wait for the last one.
TEST_F(TypewriterTest, TypesOneCharacterEveryStepThenShowsTheButton) {
  make_typewriter("Merge!");
  EXPECT_EQ(label->text, "M");  // the first character at once
  EXPECT_FALSE(button->active_self());
  engine.run_seconds(0.06);
  EXPECT_EQ(label->text, "Me");
  engine.run_seconds(0.4);
  EXPECT_EQ(label->text, "Merge!");
  EXPECT_TRUE(button->active_self());
}

TEST_F(TypewriterTest, ShownAgainMidWayStartsFromThePartlyTypedText) {
  TextAnimation& t = make_typewriter("Fight now");
  engine.run_seconds(0.12);
  std::string partial = label->text;
  // The full text has 9 characters, so these bounds make sure the typing was really interrupted
  // midway; otherwise the rest of the test would prove nothing.
  ASSERT_LT(partial.size(), 9u);
  ASSERT_GT(partial.size(), 1u);
  root->set_active(false);
  root->set_active(true);
  // Showing the object again takes the label's current text as the new source, so the untyped
  // remainder is gone and a further second only retypes the partial text.
  EXPECT_EQ(t.str, partial);
  engine.run_seconds(1.0);
  EXPECT_EQ(label->text, partial);
}

// With nothing to type, the button must appear during activation itself; no frame is run before
// the check.
TEST_F(TypewriterTest, EmptyLabelShowsTheButtonAtOnce) {
  make_typewriter("");
  EXPECT_TRUE(button->active_self());
}

// In UTF-8 "é" takes two bytes and "€" three. Stepping by bytes would put half a character on the
// label, so each step has to advance by a whole one.
TEST_F(TypewriterTest, NeverSplitsACharacter) {
  make_typewriter("é€");
  EXPECT_EQ(label->text, "é");
  engine.run_seconds(0.06);
  EXPECT_EQ(label->text, "é€");
}

// --- Relay and panel switch ---

TEST_F(ScreensTest, RelayRunsItsEventsOnShowAndHide) {
  auto& o = make("relay");
  // Hidden before the relay is added, so the listeners are in place for the first show and this
  // hide is not counted.
  o.set_active(false);
  auto& relay = o.add<OnEnableDisableGameObject>();
  // Counters outlive the test body: the scene hides the object again when it unloads.
  auto shown = std::make_shared<int>(0), hidden = std::make_shared<int>(0);
  relay.shown_on_enable.add_listener([shown] { ++*shown; });
  relay.shown_on_disable.add_listener([hidden] { ++*hidden; });
  o.set_active(true);
  o.set_active(false);
  o.set_active(true);
  EXPECT_EQ(*shown, 2);
  EXPECT_EQ(*hidden, 1);
}

// Toggle on shows the menu and hides the panel, and off does the reverse. Both objects are checked
// each time, since exactly one of them should be visible.
TEST_F(ScreensTest, ToggleSwitchesBetweenMenuAndPanel) {
  auto& menu = make("Menu");
  auto& panel = make("Panel");
  auto& o = make("switch");
  auto& toggle = o.add<Toggle>();
  auto& sw = o.add<SwitchPanels>();
  sw.Menu = menu.handle();
  sw.Panel = panel.handle();
  engine.frame();
  toggle.set_is_on(true);
  EXPECT_TRUE(menu.active_self());
  EXPECT_FALSE(panel.active_self());
  toggle.set_is_on(false);
  EXPECT_FALSE(menu.active_self());
  EXPECT_TRUE(panel.active_self());
}

// --- Cards and showcases ---

class CardsTest : public ScreensTest {
 protected:
  // A locked card: image off, lock overlay (child 3) shown; card 0 starts unlocked.
  GameObject& make_card(int k, GameObject& panel) {
    // The lock has to be child 3, because both the test's check and the lock state set below find
    // it by that index. The other three children only fill the places before it.
    auto& card = make(("card" + std::to_string(k)).c_str(), &panel);
    auto& image = card.add<Image>();
    for (int c = 0; c < 4; ++c) make(c == 3 ? "lock" : "part", &card);
    image.set_enabled(k == 0);
    card.children()[3]->set_active(k != 0);
    return card;
  }
  // Both parts must have changed: an enabled image under a visible lock still counts as locked.
  static bool unlocked(const GameObject& card) {
    return card.get<Image>()->enabled() && !card.children()[3]->active_self();
  }
};

struct CardCase {
  const char* name;
  int stored;
  int unlocked;  // cards unlocked after the refresh
};
class CardRefresh : public CardsTest, public testing::WithParamInterface<CardCase> {};

// The count is stored and the cards are wired while the panel is hidden, so the refresh finds
// everything ready. A count of 4 unlocks cards 0 to 3 and leaves 4 to 9 locked.
TEST_P(CardRefresh, UnlocksTheLevelsReached) {
  PlayerPrefs::set_int("count_monster", GetParam().stored);
  auto& panel = make("card_panel");
  panel.set_active(false);
  auto& cards = panel.add<CardMonster>();
  std::vector<GameObject*> all;
  for (int k = 0; k < 10; ++k) {
    all.push_back(&make_card(k, panel));
    cards.cards.push_back(all.back()->handle());
  }
  panel.set_active(true);
  engine.frame();
  for (int k = 0; k < 10; ++k) EXPECT_EQ(unlocked(*all[k]), k < std::max(GetParam().unlocked, 1)) << "card " << k;
}

// 57 must stop at the ten cards instead of running past the list, while 0 and -5 leave card 0
// unlocked as it started.
INSTANTIATE_TEST_SUITE_P(Counts, CardRefresh,
                         testing::Values(CardCase{"None", 0, 1}, CardCase{"One", 1, 1}, CardCase{"Four", 4, 4},
                                         CardCase{"All", 10, 10}, CardCase{"BeyondTheLast", 57, 10},
                                         CardCase{"Negative", -5, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The two counts differ on purpose: reading the monster count of 9 would unlock card 3 as well,
// and the last check would fail.
TEST_F(CardsTest, WarriorCardsReadTheirOwnCount) {
  PlayerPrefs::set_int("count_monster", 9);
  PlayerPrefs::set_int("count_warrior", 3);
  auto& panel = make("warrior_cards");
  auto& cards = panel.add<CardWarrior>();
  std::vector<GameObject*> all;
  for (int k = 0; k < 9; ++k) {
    all.push_back(&make_card(k, panel));
    cards.cards.push_back(all.back()->handle());
  }
  engine.frame();
  EXPECT_TRUE(unlocked(*all[2]));
  EXPECT_FALSE(unlocked(*all[3]));
}

// Showcases begin at level 2, so a level's entry sits at index level - 2: count 2 shows entry 0
// and count 3 shows entry 1. Showing a new entry does not hide the earlier one.
TEST_F(CardsTest, ShowcaseOfEachNewLevelStaysBehindTheNext) {
  auto& panel = make("new_character_monster");
  auto& showcase = panel.add<NewCharacterMonster>();
  std::vector<GameObject*> entries;
  for (int level = 2; level <= 10; ++level) {
    auto& e = make(("level" + std::to_string(level)).c_str(), &panel);
    e.set_active(false);
    entries.push_back(&e);
    showcase.showcases.push_back(e.handle());
  }
  PlayerPrefs::set_int("count_monster", 2);
  showcase.show_unlock();
  EXPECT_TRUE(entries[0]->active_self());
  PlayerPrefs::set_int("count_monster", 3);
  showcase.show_unlock();
  EXPECT_TRUE(entries[0]->active_self());
  EXPECT_TRUE(entries[1]->active_self());
  for (std::size_t i = 2; i < entries.size(); ++i) EXPECT_FALSE(entries[i]->active_self());
  PlayerPrefs::set_int("count_monster", 1);  // no showcase for level 1: nothing happens
  showcase.show_unlock();
  // Level 11 would be index 9, one past the nine entries, so this call must return without
  // touching the list.
  PlayerPrefs::set_int("count_monster", 11);
  showcase.show_unlock();
}

}  // namespace
}  // namespace mf
