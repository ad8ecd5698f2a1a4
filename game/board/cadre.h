#pragma once
// One cell of the merge board. It holds at most one unit and carries its own pre-built model for
// every kind of both families: showing a unit means switching on that cell's model of the kind.
// Its own mesh renderer is the drag highlight.

#include <vector>

#include "data/unit_kinds.h"
#include "platform/handle.h"
#include "platform/object.h"

namespace mf {

class MeshRenderer;
class Monster;
class ParticleEffect;
class Players;
class Warrior;

class Cadre : public Component {
 public:
  Handle<GameObject> pos;  // anchor where the unit holders rest
  bool has_din = false;      // holds a monster
  bool has_warrior = false;  // holds a warrior
  bool active = false;       // drag flag: the clicked cell, then the highlighted drop target
  monster_type_enum monster_type = monster_type_enum::none;
  warrior_type_enum warrior_type = warrior_type_enum::none;
  std::vector<Handle<GameObject>> list_dinosaurs;  // 10 models, entry k - 1 for kind k, each with a Monster
  std::vector<Handle<GameObject>> list_warriors;   // 9 models, entry k - 1 for kind k, each with a Warrior
  Handle<GameObject> dinosaur_parent;  // holder of the monster models; what a drag moves
  Handle<GameObject> warriors_parent;  // holder of the warrior models
  Handle<Monster> active_monster;      // the shown monster model's unit, while has_din
  Handle<Warrior> active_warrior;      // the shown warrior model's unit, while has_warrior
  Handle<Players> Players_script;      // looked up at start
  Handle<ParticleEffect> effect_one;   // a bought unit lands here
  Handle<ParticleEffect> effect_two;   // target of a merge

  void start() override;

  void color_cadre();       // highlight on
  void hide_color_cadre();  // highlight off
  bool highlighted() const;
  void set_true_din() { has_din = true; }
  void set_false_din() { has_din = false; }
  void set_true_warrior() { has_warrior = true; }
  void set_false_warrior() { has_warrior = false; }
  void set_active_true() { active = true; }
  void set_active_false() { active = false; }
  GameObject* select_object_to_move() const { return dinosaur_parent.get(); }
  GameObject* select_object_to_move_warrior() const { return warriors_parent.get(); }

  void hide_all_monster();
  void hide_all_warriors();
  // Kind-1 unit on a free cell, listed with the player's army.
  void add_monster();
  void add_warrior();
  // Shows model k - 1 and takes its unit as the active one; kinds out of range are ignored.
  // Changes neither the flags, the kind, nor the army lists.
  void active_by_type_monster(monster_type_enum kind);
  void active_by_type_warrior(warrior_type_enum kind);
  // Merge result: kind k becomes k + 1 (opening the unlock panel on a new highest kind); at the
  // top kind the cell is left as it is and "end upgrate" is logged.
  void upgrate_level_and_active__monster(monster_type_enum kind);
  void upgrate_level_and_active__warrior(warrior_type_enum kind);

  Players* players() const;

 private:
  MeshRenderer* highlight() const;
};

}  // namespace mf
