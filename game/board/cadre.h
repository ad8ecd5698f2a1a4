#pragma once
// One cell of the merge board. It holds at most one unit and carries its own pre-built model for
// every kind of both families: showing a unit means switching on that cell's model of the kind.
// Its own mesh renderer is the drag highlight.

#include <vector>

#include "data/unit_kinds.h"
#include "platform/handle.h"
#include "platform/object.h"

namespace mf {

// Names that leave the program: log lines of the cell.
inline constexpr const char* kEndUpgradeLog = "end upgrate";  // a merge of two top-kind units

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
  Handle<Players> players_script;      // looked up at start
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
  void show_monster_kind(monster_type_enum kind);
  void show_warrior_kind(warrior_type_enum kind);
  // Merge result on screen: kind k becomes k + 1; at the top kind the cell is left as it is and
  // "end upgrate" is logged. The board raises the highest kind reached with its save.
  void upgrade_monster(monster_type_enum kind) { upgrade(Family::melee, kind_value(kind)); }
  void upgrade_warrior(warrior_type_enum kind) { upgrade(Family::ranged, kind_value(kind)); }

  Players* players() const;

  // --- The same, for either family ---
  bool holds(Family f) const { return f == Family::melee ? has_din : has_warrior; }
  bool holds_any() const { return has_din || has_warrior; }
  int kind(Family f) const { return f == Family::melee ? kind_value(monster_type) : kind_value(warrior_type); }
  void set_holds(Family f, bool held) { (f == Family::melee ? has_din : has_warrior) = held; }
  void set_kind(Family f, int k);
  GameObject* holder(Family f) const { return (f == Family::melee ? dinosaur_parent : warriors_parent).get(); }
  // The shown model's unit (a Monster or a Warrior), while holds(f).
  Component* unit(Family f) const;
  void hide_all(Family f) { f == Family::melee ? hide_all_monster() : hide_all_warriors(); }
  void show_kind(Family f, int k);
  void add_unit(Family f) { f == Family::melee ? add_monster() : add_warrior(); }
  // Turns the cell's kind-k unit into kind k + 1 on screen; false (nothing changed, "end
  // upgrate" logged) at the family's top kind.
  bool upgrade(Family f, int k);

 private:
  MeshRenderer* highlight() const;
};

}  // namespace mf
