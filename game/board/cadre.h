#pragma once
// One cell of the merge board. It holds at most one unit and carries its own pre-built model for
// every kind of both families: showing a unit means switching on that cell's model of the kind.
// A model's drawn parts are made the first time it is shown.
// Its own mesh renderer is the drag highlight.

#include <array>
#include <cstddef>
#include <functional>
#include <vector>

#include "data/unit_kinds.h"
#include "platform/handle.h"
#include "platform/object.h"

namespace mf {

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

  // One family's side of the cell.
  struct Side {
    bool held = false;  // holds a unit of the family
    int kind = 0;       // the held unit's kind (0: none)
    // One model per kind of the family, entry k - 1 for kind k (10 melee, 9 ranged), each with its
    // unit (a Monster or a Warrior).
    std::vector<Handle<GameObject>> models;
    // Entry k - 1 makes model k - 1's drawn parts; empty once run (or for a model made whole).
    std::vector<std::function<void()>> parts_later;
    Handle<GameObject> holder;  // holder of the models; what a drag moves
    Handle<Unit> active;        // the shown model's unit, while held
  };

  Handle<GameObject> pos;  // anchor where the unit holders rest
  bool active = false;     // drag flag: the clicked cell, then the highlighted drop target
  std::array<Side, 2> sides;  // by Family (side(f))
  Handle<Players> players_script;      // the player's army (set up with the board)
  Handle<ParticleEffect> effect_one;   // a bought unit lands here
  Handle<ParticleEffect> effect_two;   // target of a merge

  void color_cadre();       // highlight on
  void hide_color_cadre();  // highlight off
  bool highlighted() const;

  // --- The unit of a family in this cell ---
  Side& side(Family f) { return sides[static_cast<std::size_t>(f)]; }
  const Side& side(Family f) const { return sides[static_cast<std::size_t>(f)]; }
  bool holds(Family f) const { return side(f).held; }
  bool holds_any() const { return holds(Family::melee) || holds(Family::ranged); }
  int kind(Family f) const { return side(f).kind; }
  void set_holds(Family f, bool held) { side(f).held = held; }
  void set_kind(Family f, int k) { side(f).kind = k; }
  // The holder of the family's models: what a drag moves.
  GameObject* holder(Family f) const { return side(f).holder.get(); }
  const std::vector<Handle<GameObject>>& models(Family f) const { return side(f).models; }
  // The shown model's unit (a Monster or a Warrior), while holds(f).
  Unit* unit(Family f) const { return side(f).active.get(); }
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
