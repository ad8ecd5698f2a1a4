// The board's models wait for their drawn parts until they are first shown: a shown model must be
// the same tree as one made whole, and a warrior must draw with its own bow arrow.
#include <string>
#include <vector>

#include "data/data_dir.h"
#include "scenes/game/game_scene_parts.h"
#include "tests/game/board_scene_fixture.h"

namespace mf::test {
namespace {

using BoardModels = GameSceneTest;

// Every object below `o` (itself included), depth first: its path from `o`, whether it is shown,
// how many components it has and the mesh it draws.
void describe(const GameObject& o, const std::string& path, std::vector<std::string>& out) {
  const MeshRenderer* r = o.get<MeshRenderer>();
  out.push_back(path + (o.active_self() ? " shown " : " hidden ") + std::to_string(o.components().size()) + " " +
                std::to_string(reinterpret_cast<std::uintptr_t>(r ? r->mesh.get() : nullptr)));
  for (const GameObject* c : o.children()) describe(*c, path + "/" + c->name, out);
}

std::vector<std::string> tree(const GameObject& o) {
  std::vector<std::string> out;
  describe(o, o.name, out);
  return out;
}

TEST_F(BoardModels, AShownModelIsTheTreeOfOneMadeWhole) {
  open_with_board({{4, {3, 0}}, {9, {0, 5}}});
  const Cadre& melee_cell = *board().list_cadres[4];
  const Cadre& ranged_cell = *board().list_cadres[9];
  GameObject& shown_monster = *melee_cell.models(Family::melee)[2];
  GameObject& shown_warrior = *ranged_cell.models(Family::ranged)[4];
  ASSERT_TRUE(shown_monster.active_self());
  ASSERT_TRUE(shown_warrior.active_self());

  auto units = load_units(data_dir() / "units.toml");
  ASSERT_TRUE(units);
  Scene& scene = SceneManager::active();
  GameObject& whole_root = scene.create("whole");
  Monster& whole_monster = add_monster_model(scene, whole_root, 3, units.value(), false);
  Warrior& whole_warrior = add_warrior_model(scene, whole_root, 5, units.value(), false);
  EXPECT_EQ(tree(shown_monster), tree(whole_monster.object()));
  EXPECT_EQ(tree(shown_warrior), tree(whole_warrior.object()));

  const Warrior& warrior = *shown_warrior.get<Warrior>();
  ASSERT_TRUE(warrior.arrow_animation);
  EXPECT_EQ(warrior.arrow_animation.get(), shown_warrior.find_child("Model/Body/ArmL/Bow/Arrow"));
}

TEST_F(BoardModels, ModelsNeverShownHoldNoParts) {
  open_with_board({{4, {3, 0}}});
  const Cadre& cell = *board().list_cadres[4];
  for (Family f : {Family::melee, Family::ranged})
    for (std::size_t k = 0; k < cell.models(f).size(); ++k) {
      if (f == Family::melee && k == 2) continue;  // the shown one
      const GameObject* top = cell.models(f)[k]->find_child("Model");
      ASSERT_NE(top, nullptr);
      EXPECT_TRUE(top->children().empty()) << "family " << static_cast<int>(f) << " kind " << k + 1;
    }
}

}  // namespace
}  // namespace mf::test
