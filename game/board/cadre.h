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

class MeshRenderer;
class Monster;
class ParticleEffect;
class Players;
class Unit;
class Warrior;

class Cadre : public Component {
 public:
  // The names that leave the program; scripts, logs and the scene builders use them as they are,
  // whatever the code around them is called.
  struct Names {
    // log lines (the start of the line where more follows)
    static constexpr const char* kLogEnabled = "Enabled";
    static constexpr const char* kLogEndUpgrade = "end upgrate";  // a merge of two top-kind units
  };

  Handle<GameObject> pos;  // anchor where the unit holders rest
  bool has_monster = false;      // holds a monster
  bool has_warrior = false;  // holds a warrior
  bool active = false;       // drag flag: the clicked cell, then the highlighted drop target
  monster_type_enum monster_type = monster_type_enum::none;
  warrior_type_enum warrior_type = warrior_type_enum::none;
  std::vector<Handle<GameObject>> monster_models;  // 10 models, entry k - 1 for kind k, each with a Monster
  std::vector<Handle<GameObject>> warrior_models;   // 9 models, entry k - 1 for kind k, each with a Warrior
  Handle<GameObject> monster_holder;  // holder of the monster models; what a drag moves
  Handle<GameObject> warrior_holder;  // holder of the warrior models
  Handle<Monster> active_monster;      // the shown monster model's unit, while has_monster
  Handle<Warrior> active_warrior;      // the shown warrior model's unit, while has_warrior
  Handle<Players> players_script;      // looked up at start
  Handle<ParticleEffect> effect_one;   // a bought unit lands here
  Handle<ParticleEffect> effect_two;   // target of a merge

  void start() override;

  void color_cadre();       // highlight on
  void hide_color_cadre();  // highlight off
  bool highlighted() const;

  // --- The unit of a family in this cell ---
  bool holds(Family f) const { return f == Family::melee ? has_monster : has_warrior; }
  bool holds_any() const { return has_monster || has_warrior; }
  int kind(Family f) const { return f == Family::melee ? kind_value(monster_type) : kind_value(warrior_type); }
  void set_holds(Family f, bool held) { (f == Family::melee ? has_monster : has_warrior) = held; }
  void set_kind(Family f, int k);
  // The holder of the family's models: what a drag moves.
  GameObject* holder(Family f) const { return (f == Family::melee ? monster_holder : warrior_holder).get(); }
  const std::vector<Handle<GameObject>>& models(Family f) const { return f == Family::melee ? monster_models : warrior_models; }
  // The shown model's unit (a Monster or a Warrior), while holds(f).
  Unit* unit(Family f) const;
  void hide_all(Family f);
  // Shows model k - 1 and takes its unit as the active one; kinds out of range are ignored.
  // Changes neither the flags, the kind, nor the army lists.
  void show_kind(Family f, int k);
  // A kind-1 unit on a free cell, listed with the player's army.
  void add_unit(Family f);
  // Merge result on screen: the cell's kind-k unit becomes kind k + 1; false (nothing changed,
  // "end upgrate" logged) at the family's top kind. The board raises the highest kind reached
  // with its save.
  bool upgrade(Family f, int k);

  Players* players() const;

 private:
  MeshRenderer* highlight() const;
};

}  // namespace mf
