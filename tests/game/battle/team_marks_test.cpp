// Friend and foe apart at a glance: each army's units wear marks that differ in shape as well as
// colour, enemies are drawn darker, and a unit's marks go when it dies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/battle/monster.h"
#include "game/battle/warrior.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "tests/game/board_scene_fixture.h"

namespace mf::test {
namespace {

struct Marked {
  GameObject* unit;
  bool enemy;
  bool alive;
};

template <class Unit>
void collect(std::vector<Marked>& out) {
  for (Unit* u : find_objects_of_type<Unit>()) out.push_back({&u->object(), u->is_enemy, u->health > 0});
}

std::vector<Marked> units_on_field() {
  std::vector<Marked> out;
  collect<Monster>(out);
  collect<Warrior>(out);
  return out;
}

const Mesh* mesh_of(GameObject& unit, const char* part) {
  GameObject* o = unit.find_child(std::string("TeamMarks/") + part);
  if (!o) return nullptr;
  auto* r = o->get<MeshRenderer>();
  return r ? r->mesh.get() : nullptr;
}

// The outline of a mesh, colours left out: what a player who cannot tell the hues apart sees.
std::vector<Vec3> shape_of(const Mesh& mesh) {
  std::vector<Vec3> corners;
  for (std::uint32_t i : mesh.indices) corners.push_back(mesh.positions[i]);
  return corners;
}

// The mean of the model's material colours (its marks left out).
float brightness(GameObject& unit) {
  float sum = 0;
  int n = 0;
  std::vector<GameObject*> stack{unit.find_child("Model")};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    if (auto* r = o->get<MeshRenderer>())
      for (auto& m : r->materials)
        if (m) sum += m->color.r + m->color.g + m->color.b, ++n;
    for (GameObject* c : o->children()) stack.push_back(c);
  }
  return n ? sum / static_cast<float>(n) : 0.0f;
}

using TeamMarks = GameSceneTest;

TEST_F(TeamMarks, ArmiesDifferInShapeAndEnemiesAreDarker) {
  std::vector<Marked> units = units_on_field();
  const Marked* friend_unit = nullptr;
  const Marked* foe = nullptr;
  for (const Marked& m : units) {
    SCOPED_TRACE(m.unit->name);
    ASSERT_NE(mesh_of(*m.unit, "TeamRing"), nullptr);
    ASSERT_NE(mesh_of(*m.unit, "TeamBanner"), nullptr);
    EXPECT_TRUE(m.unit->find_child("TeamMarks")->active_in_hierarchy());
    (m.enemy ? foe : friend_unit) = &m;
  }
  ASSERT_TRUE(friend_unit && foe) << "the first level has units on both sides";
  for (const char* part : {"TeamRing", "TeamBanner"})
    EXPECT_NE(shape_of(*mesh_of(*friend_unit->unit, part)), shape_of(*mesh_of(*foe->unit, part)))
        << part << " differs only in colour";

  // The first level pits a level-1 monster against level-1 monsters: the same model, darker.
  Monster* mine = nullptr;
  Monster* theirs = nullptr;
  for (Monster* m : find_objects_of_type<Monster>())
    if (m->kind == 1) (m->is_enemy ? theirs : mine) = m;
  ASSERT_TRUE(mine && theirs);
  EXPECT_LT(brightness(theirs->object()), brightness(mine->object()) * 0.85f);
}

TEST_F(TeamMarks, TheMarksGoWithTheUnitsDeath) {
  run_ok("click btn_fight");
  // Until the battle is decided: by then someone has fallen.
  for (int i = 0; i < 120 && dump()["game_run"].get<bool>(); ++i) run_ok("wait 0.5");
  ASSERT_FALSE(dump()["game_run"].get<bool>()) << "the fight did not end";
  frames(2);
  int dead = 0;
  for (const Marked& m : units_on_field()) {
    SCOPED_TRACE(m.unit->name + (m.enemy ? " (enemy)" : " (player)"));
    EXPECT_EQ(m.unit->find_child("TeamMarks")->active_self(), m.alive);
    dead += !m.alive;
  }
  EXPECT_GT(dead, 0);
}

}  // namespace
}  // namespace mf::test
