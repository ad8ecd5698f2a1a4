// The accessibility options in the real game scene: badges over the units, the safe palette on
// marks and bars, reduced motion and the text scale, each saved and put back when switched off.
#include "game/board/cadre.h"
#include "game/extras/accessibility.h"
#include "game/extras/extras_keys.h"
#include "game/screens/cash_flow.h"
#include "game/settings/setting_ui.h"
#include "platform/rich_text.h"
#include "tests/game/board_scene_fixture.h"

namespace mf::test {
namespace {

// Drives the accessibility switches by script clicks in a running game scene, then checks live
// objects, the store and the dump for the effect. The setup leaves the extras panel open, so a
// test can click a switch at once; `key u` loads the scene again, after which the panel has to be
// reopened and object pointers fetched afresh. Tests of a reversible switch record the values
// before the first click and compare them after the second. The text scale tests instead step
// through the cycle of 100, 125 and 150.
class Accessibility : public GameSceneTest {
 protected:
  // The base setup has to come first: it gives the store its first start. The reopening then
  // changes only the level, so the board is the one that start left, with the kind 1 monster in
  // cell 2 that the tests look up.
  void SetUp() override {
    GameSceneTest::SetUp();
    open_with({{"level_general", 1}});  // past the first level's tutorial
    run_ok("click btn_setting");
    run_ok("click btn_open_extras");
  }
  // The badge over the monster of cell 2, if it has one.
  GameObject* cell_badge() { return board().list_cadres[2]->unit(Family::melee)->object().find_child("kind_badge"); }
};

TEST_F(Accessibility, BadgesShowEachUnitsKindAndGoAgain) {
  // No badge object exists until the switch is first turned on, so the lookup gives null here.
  EXPECT_EQ(cell_badge(), nullptr);
  run_ok("click btn_kind_badges");
  EXPECT_EQ(store().get_int(extras::kBadgesKey), 1);
  GameObject* badge = cell_badge();
  ASSERT_NE(badge, nullptr);
  EXPECT_TRUE(badge->active_in_hierarchy());
  Label* kind = badge->get_in_children<Label>(true);
  ASSERT_NE(kind, nullptr);
  EXPECT_EQ(kind->text, "1");
  // The enemies wear them too.
  for (auto& h : board().enemies_script->list_active_monsters) {
    ASSERT_TRUE(h);
    GameObject* b = h->object().find_child("kind_badge");
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->active_in_hierarchy());
  }
  run_ok("click btn_kind_badges");
  // Switching off hides the badge and keeps the object, so the lookup still finds it here, unlike
  // before the first click.
  EXPECT_FALSE(cell_badge()->active_self());
}

TEST_F(Accessibility, UnitsThatComeLaterWearTheBadgesAtOnce) {
  run_ok("click btn_kind_badges");
  run_ok("key u");  // the scene again, with the enemies of a new layout
  // One frame only, so that a badge arriving late fails the test.
  frames(1);
  ASSERT_NE(cell_badge(), nullptr) << "the board's units, the first frame";
  EXPECT_TRUE(cell_badge()->active_in_hierarchy());
  for (auto& h : board().enemies_script->list_active_monsters) {
    ASSERT_TRUE(h);
    GameObject* b = h->object().find_child("kind_badge");
    ASSERT_NE(b, nullptr) << "the layout's units, the first frame";
    EXPECT_TRUE(b->active_in_hierarchy());
  }
  // No frames are run between the purchase and the check, so the new unit must have its badge by
  // the time the click line returns.
  run_ok("click btn_add_monster");
  for (auto& cell : board().list_cadres)
    if (cell->holds(Family::melee)) {
      GameObject* b = cell->unit(Family::melee)->object().find_child("kind_badge");
      ASSERT_NE(b, nullptr) << "a bought unit, the frame it lands";
      EXPECT_TRUE(b->active_in_hierarchy());
    }
}

TEST_F(Accessibility, TheSafePaletteRecoloursMarksAndBarsAndPutsThemBack) {
  Monster& mine = static_cast<Monster&>(*board().list_cadres[2]->unit(Family::melee));
  // Copied by value, because the switch overwrites the bar's colour in place.
  Vec4 bar_before = mine.bar_field->color;
  MeshRenderer* ring = mine.object().find_child("TeamMarks/TeamRing")->get<MeshRenderer>();
  auto material_before = ring->materials[0];
  run_ok("click btn_safe_palette");
  EXPECT_EQ(mine.bar_field->color, extras::kSafePlayer);
  EXPECT_EQ(ring->materials[0]->emissive, extras::kSafePlayer);
  Monster& enemy = *board().enemies_script->list_active_monsters.at(0);
  EXPECT_EQ(enemy.bar_field->color, extras::kSafeEnemy);
  run_ok("click btn_safe_palette");
  EXPECT_EQ(mine.bar_field->color, bar_before);
  // Compares the material itself, not its colour: the ring must get its former material back.
  EXPECT_EQ(ring->materials[0], material_before);
}

TEST_F(Accessibility, ReducedMotionStillsTheCoinBurstsAndThinsTheEffects) {
  std::vector<std::pair<ParticleEffect*, int>> counts;
  for (ParticleEffect* p : find_objects_of_type<ParticleEffect>(true)) counts.emplace_back(p, p->count);
  // Without an effect in the scene, the loops over the counts would pass without checking
  // anything.
  ASSERT_FALSE(counts.empty());
  run_ok("click btn_reduced_motion");
  for (CashFlow* c : find_objects_of_type<CashFlow>(true)) EXPECT_FALSE(c->enabled());
  // A third, rounded down, but at least one: a count of 10 becomes 3, and a count of 2 would give
  // 0 and is held at 1.
  for (auto& [p, n] : counts) EXPECT_EQ(p->count, std::max(1, n / 3));
  run_ok("click btn_reduced_motion");
  // The full count can't be worked out from the thinned one, since 9, 10 and 11 all become 3, so
  // it has to be remembered exactly.
  for (auto& [p, n] : counts) EXPECT_EQ(p->count, n);
  for (CashFlow* c : find_objects_of_type<CashFlow>(true)) EXPECT_TRUE(c->enabled());
}

TEST_F(Accessibility, TheTextScaleCyclesIsSavedAndKeepsItAfterAReload) {
  std::vector<std::pair<Label*, float>> sizes;
  for (Label* l : find_objects_of_type<Label>(true)) sizes.emplace_back(l, l->font_size);
  run_ok("click btn_ui_scale");
  EXPECT_EQ(dump()["ui_scale"], 125);
  frames(2);
  int grown = 0;
  for (auto& [l, size] : sizes) {
    EXPECT_GE(l->font_size, size - 0.01f) << l->text;  // never smaller than its own size
    // Adds one for each label that grew. A label may also stay at its own size, so only a minimum
    // number is asked for below.
    grown += l->font_size > size + 0.01f;
  }
  EXPECT_GT(grown, 5);
  run_ok("click btn_ui_scale");
  EXPECT_EQ(store().get_int(extras::kUiScaleKey), 150);
  run_ok("key u");  // the scene again
  frames(3);
  EXPECT_EQ(dump()["ui_scale"], 150);
  // The reload closed the panels, so both are opened again to reach the switch. The next click
  // wraps from 150 to 100.
  run_ok("click btn_setting");
  run_ok("click btn_open_extras");
  run_ok("click btn_ui_scale");
  EXPECT_EQ(dump()["ui_scale"], 100);
}

// Grown type still reads as a caption in its box: a label grown past its own size leaves half
// that size free at each end of its line and keeps its line within its box's height.
TEST_F(Accessibility, GrownTextKeepsRoomInItsBox) {
  std::vector<std::pair<Label*, float>> own;
  // Taken once at scale 100, so both passes compare with the original size and not with the
  // previous step.
  for (Label* l : find_objects_of_type<Label>(true)) own.emplace_back(l, l->font_size);
  const TextMeasure& measure = Engine::current().ui().text_measure();
  for (const int scale : {125, 150}) {
    SCOPED_TRACE(scale);
    run_ok("click btn_ui_scale");
    ASSERT_EQ(dump()["ui_scale"], scale);
    frames(2);
    int grown = 0;
    for (auto& [l, size] : own) {
      const RectTransform* rect = l->object().get<RectTransform>();
      // Labels still at their own size are exempt, however tightly they fit their box.
      if (!rect || l->text.empty() || l->font_size <= size + 0.01f) continue;
      ++grown;
      const Rect box = rect->reference_rect();
      const float wide = l->bold ? measure.bold_width_of(l->text, l->font_size) : measure.width_of(l->text, l->font_size);
      // Half the original size at each end adds up to one whole size: a label of size 20 in a box
      // 200 wide may measure at most 180 once grown.
      EXPECT_LE(wide + size, box.w + 0.5f) << l->text << " at " << l->font_size;
      EXPECT_LE(l->font_size, box.h + 0.01f) << l->text;
    }
    EXPECT_GT(grown, 5);
  }
}

// A column of switches reads as one set of buttons: at every scale their captions, shown or not,
// share one size, however long each one's words.
TEST_F(Accessibility, SiblingSwitchesShareOneCaptionSize) {
  const std::vector<std::vector<const char*>> groups = {
      {SettingUi::Names::kSoundSwitch, SettingUi::Names::kMusicSwitch, SettingUi::Names::kVibrationSwitch},
      {extras::Accessibility::Names::kKindBadges, extras::Accessibility::Names::kSafePalette,
       extras::Accessibility::Names::kReducedMotion, extras::Accessibility::Names::kUiScale}};
  // The order follows the cycle from the starting 100, one click a step, and ends with the return
  // to normal size.
  for (const int scale : {125, 150, 100}) {
    SCOPED_TRACE(scale);
    run_ok("click btn_ui_scale");
    ASSERT_EQ(dump()["ui_scale"], scale);
    frames(2);
    for (const auto& group : groups) {
      std::vector<Label*> captions;
      for (const char* name : group) {
        GameObject* button = SceneManager::active().find(name);
        ASSERT_NE(button, nullptr) << name;
        for (Label* l : button->get_all_in_children<Label>(true)) captions.push_back(l);
      }
      // A switch may hold more than one label, so this is a lower bound.
      ASSERT_GE(captions.size(), group.size());
      for (Label* l : captions)
        EXPECT_NEAR(l->font_size, captions.front()->font_size, 0.01f) << l->text << " against " << captions.front()->text;
    }
  }
}

// Every card's title, however long, ends well before the close button in the card's corner.
TEST_F(Accessibility, CardTitlesStayClearOfTheirCloseButtons) {
  // Two clicks go from 100 to 150, the largest scale and so the tightest fit.
  run_ok("click btn_ui_scale");
  run_ok("click btn_ui_scale");
  frames(2);
  const TextMeasure& measure = Engine::current().ui().text_measure();
  int cards = 0;
  for (RectTransform* card : find_objects_of_type<RectTransform>(true)) {
    if (card->object().name != "card") continue;
    GameObject* words = card->object().find_child("title_bar/title");
    const RectTransform* close = nullptr;
    for (Button* b : card->object().get_all_in_children<Button>(true)) {
      const Label* caption = b->object().get_in_children<Label>(true);
      // Only an X button placed directly on the card counts, not one nested deeper inside it.
      if (caption && caption->text == "X" && &b->object().parent()->transform() == &card->object().transform())
        close = b->object().get<RectTransform>();
    }
    if (!words || !close) continue;
    ++cards;
    const Label& title = *words->get<Label>();
    const Rect room = words->get<RectTransform>()->reference_rect();
    const float wide = measure.bold_width_of(title.text, title.font_size);
    // The title is taken as centred in its box: with the centre at 300 and a width of 200 it ends
    // at 400, so the close button must start at 440 or beyond.
    const float text_end = room.center().x + 0.5f * wide;
    EXPECT_LE(wide, room.w + 0.5f) << title.text;
    EXPECT_GE(close->reference_rect().x - text_end, 40.0f) << title.text;
  }
  // Cards without a title or close button were skipped, so this makes sure enough were really
  // measured.
  EXPECT_GE(cards, 4);
}

// The step is a plain function of the current scale, so no scene is needed.
TEST(UiScale, CyclesThroughTheThreeSizes) {
  EXPECT_EQ(extras::next_ui_scale(100), 125);
  EXPECT_EQ(extras::next_ui_scale(125), 150);
  EXPECT_EQ(extras::next_ui_scale(150), 100);
}

}  // namespace
}  // namespace mf::test
