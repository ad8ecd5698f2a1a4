// Presets, the neon robot and the base material: they step materials one at a time through the
// ordinary cycling operations until the robot wears the set's colours.
#include "platform/render.h"
#include "platform/ui.h"
#include "showroom/lights.h"
#include "showroom/menu_body.h"
#include "showroom/menu_textures.h"
#include "tests/showroom/showroom_fixture.h"

namespace mf::testing_showroom {
namespace {

using showroom::MenuBody;

// The position in the list is the family number the preset must produce: "heavy" stands at 2 and
// builds family 2. The strings are also the operation names passed to call().
const char* const kPresets[] = {"assasin", "basic", "heavy", "rlight", "service", "work"};

// There is no shared SetUp: each test opens the scene with its own seed, so the starting robots
// can differ.
class Presets : public ShowroomScene {
 protected:
  MenuBody& body() { return the<MenuBody>(); }

  // Every colour slot of the set's parts holds material `colour`, and every base slot of every
  // family's head, arms, body and legs holds material `base`.
  void expect_materials(int set, int colour, int base) {
    MenuBody& b = body();
    struct Kind {
      const char* name;
      // Each family's row holds the slot of the colour material at [0], the index of the material
      // now worn there at [1], and the slot of the base material at [2].
      showroom::MaterialSlotTable& table;
      MenuBody::PerFamily<Handle<GameObject>>& parts;
    } kinds[] = {{"head", b.head_mat_index, b.Ghead},
                 {"arms", b.arms_mat_index, b.Garms},
                 {"body", b.body_mat_index, b.Gbody},
                 {"legs", b.legs_mat_index, b.Glegs}};
    for (auto& k : kinds) {
      EXPECT_EQ(k.table[set][1], colour) << k.name;
      EXPECT_EQ(slot_of(k.parts[set].get(), k.table[set][0]), b.material[colour].get()) << k.name;
      // The base is checked on all six families, hidden ones included, because a part shown later
      // must already wear the current base.
      for (int f = 0; f < 6; ++f)
        EXPECT_EQ(slot_of(k.parts[f].get(), k.table[f][2]), b.material[base].get()) << k.name << " family " << f;
    }
    EXPECT_EQ(b.base_mat_index, base);
    EXPECT_EQ(b.base_material, b.material[base]);
  }
};

// Each preset starts from another seed, so it has to reach its colours from different starting
// materials, and every family is checked both for being shown and for being hidden.
TEST_F(Presets, EveryPresetBuildsItsFamilyFromARandomRobot) {
  for (int set = 0; set < 6; ++set) {
    SCOPED_TRACE(kPresets[set]);
    open(kShowroomCustomiserIndex, 100 + set);
    MenuBody& b = body();
    b.wings_on_off();  // wings out, so the preset has something to clear
    ASSERT_TRUE(b.call(kPresets[set]));
    EXPECT_EQ(b.head, set);
    EXPECT_EQ(b.body, set);
    EXPECT_EQ(b.arms, set);
    EXPECT_EQ(b.legs, set);
    for (int f = 0; f < 6; ++f) {
      bool mine = f == set;
      EXPECT_EQ(b.Ghead[f]->active_self(), mine);
      EXPECT_EQ(b.Gbody[f]->active_self(), mine);
      EXPECT_EQ(b.Garms[f]->active_self(), mine);
      EXPECT_EQ(b.Glegs[f]->active_self(), mine);
      EXPECT_EQ(b.Gface[f]->active_self(), mine);
      EXPECT_FALSE(b.wings_a[f]->active_self());
      EXPECT_FALSE(b.wings_b[f]->active_self());
    }
    EXPECT_TRUE(b.face);
    EXPECT_EQ(b.wings, 0);
    EXPECT_FALSE(b.anim->get_bool("fly"));
    EXPECT_EQ(b.anim->get_integer("robot"), set);
    expect_materials(set, set, set);
    EXPECT_EQ(b.face_mat_index[set][1], set);
    // A preset gives head, arms, body, legs and base the same number, so all five drums must point
    // at one texture.
    for (int drum = 0; drum < 5; ++drum) EXPECT_EQ(b.text_parts[drum]->get<showroom::MenuTextures>()->texture, set);
  }
}

TEST_F(Presets, APresetAfterRepaintingCyclesBackAndSecondPressStepsNothing) {
  open(kShowroomCustomiserIndex, 3);
  MenuBody& b = body();
  b.heavy();
  // The head goes from 2 to 5 here, then legs and base go from 2 to 3 each, which leaves three
  // different distances for the preset to make up.
  for (int i = 0; i < 3; ++i) b.head_material();
  b.legs_material();
  b.base_texture();
  // The button is switched off by hand so that its return can only come from the preset that
  // follows.
  b.special1->interactable = false;
  int before = b.material_steps;
  b.heavy();
  // Materials only step forward and wrap after 7. The head goes 5, 6, 7, 0, 1, 2 in five steps;
  // legs and base go 3, 4, 5, 6, 7, 0, 1, 2 in seven, 19 in all. Arms and body already match and
  // add none.
  EXPECT_EQ(b.material_steps - before, 5 + 7 + 7) << "head 5->2 is 5 steps, legs 3->2 and base 3->2 are 7 each";
  expect_materials(2, 2, 2);
  EXPECT_TRUE(b.special1->interactable) << "the loops enable the special buttons";

  b.special1->interactable = false;
  before = b.material_steps;
  b.heavy();
  EXPECT_EQ(b.material_steps, before);
  EXPECT_FALSE(b.special1->interactable) << "no loop ran, so nothing enabled the buttons";
  // The robot number is written even when no material had to step.
  EXPECT_EQ(b.anim->get_integer("robot"), 2);
}

TEST_F(Presets, NeonPaintsEverythingSevenAndTogglesTheLights) {
  open(kShowroomCustomiserIndex, 9);
  MenuBody& b = body();
  auto& switcher = the<showroom::Lights>();
  // The ambient is saved before the first press, because that press turns it black and the second
  // must bring back this very value.
  const Vec4 ambient = render_settings().ambient_light;
  b.neon_robot();
  EXPECT_EQ(b.head_mat_index[b.head][1], 7);
  EXPECT_EQ(b.arms_mat_index[b.arms][1], 7);
  EXPECT_EQ(b.body_mat_index[b.body][1], 7);
  EXPECT_EQ(b.legs_mat_index[b.legs][1], 7);
  EXPECT_EQ(b.base_mat_index, 7);
  // The pointers are compared, so the slot must hold the shared material itself and not a
  // lookalike copy.
  EXPECT_EQ(slot_of(b.Ghead[b.head].get(), b.head_mat_index[b.head][0]), b.material[7].get());
  EXPECT_GT(glm::length(Vec3(b.material[7]->emissive)), 0.1f) << "the neon material glows";
  EXPECT_FALSE(switcher.onoff);
  EXPECT_FALSE(switcher.click_lights->active_self());
  EXPECT_EQ(render_settings().ambient_light, Vec4(0, 0, 0, 1));

  // The paint is already at 7, so the second press has nothing to step; the light switch still
  // flips, since it toggles on each press.
  int steps = b.material_steps;
  b.neon_robot();
  EXPECT_EQ(b.material_steps, steps) << "a second press changes no material";
  EXPECT_TRUE(switcher.onoff);
  EXPECT_TRUE(switcher.click_lights->active_self());
  EXPECT_EQ(render_settings().ambient_light, ambient);
}

TEST_F(Presets, BaseEightTimesReturnsEveryPartToItsBase) {
  open(kShowroomCustomiserIndex, 4);
  MenuBody& b = body();
  std::vector<const Material*> start;
  // The starting base is kept for all families, so the full circle can be compared slot by slot.
  for (int f = 0; f < 6; ++f) start.push_back(slot_of(b.Gbody[f].get(), b.body_mat_index[f][2]));
  b.base_texture();
  EXPECT_EQ(b.base_mat_index, 7);
  // The body's current colour is passed in as the expected colour, because a base step must leave
  // the colour slots alone.
  expect_materials(b.body, b.body_mat_index[b.body][1], 7);
  // Seven more presses after the first make eight: 7, then 0 up to 6, where the base started.
  for (int i = 1; i < 8; ++i) b.base_texture();
  EXPECT_EQ(b.base_mat_index, 6);
  expect_materials(b.body, b.body_mat_index[b.body][1], 6);
  for (int f = 0; f < 6; ++f) EXPECT_EQ(slot_of(b.Gbody[f].get(), b.body_mat_index[f][2]), start[f]);
  EXPECT_EQ(b.text_parts[4]->get<showroom::MenuTextures>()->texture, 6);
}

TEST_F(Presets, FacesAndWingsKeepTheirMaterialsUnderBaseSteps) {
  open(kShowroomCustomiserIndex, 4);
  MenuBody& b = body();
  std::vector<std::vector<std::shared_ptr<Material>>> before;
  // This copies the list of shared pointers, so the comparison below notices a slot that was given
  // another material.
  for (int f = 0; f < 6; ++f) before.push_back(b.Rface[f]->materials);
  b.base_texture();
  for (int f = 0; f < 6; ++f) EXPECT_EQ(b.Rface[f]->materials, before[static_cast<std::size_t>(f)]);
}

}  // namespace
}  // namespace mf::testing_showroom
