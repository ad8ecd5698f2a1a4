#pragma once
// The card panel's cards and the unlock panels' showcases. Both read the highest level reached
// per kind from the progress store ("count_monster", "count_warrior").
//
// A card is a UI object with an Image (enabled once unlocked) and at least four children; child 3
// is the lock overlay. Card 0 (level 1) is set up unlocked by the scene and never touched here.

#include <string>
#include <vector>

#include "platform/handle.h"
#include "platform/object.h"

namespace mf {

// Unlocks the cards of levels 2..n of one list, n the stored highest level (clamped).
void unlock_cards(const std::vector<Handle<GameObject>>& cards, std::string_view count_key);

class CardMonster : public Component {
 public:
  std::vector<Handle<GameObject>> list_monster_cards;  // entry k is level k + 1
  void start() override { unlock_active_monsters(); }
  void unlock_active_monsters();
};

class CardWarrior : public Component {
 public:
  std::vector<Handle<GameObject>> list_warrior_cards;
  void start() override { unlock_active_warrior(); }
  void unlock_active_warrior();
};

// One showcase per level from level 2: entry k is level k + 2. Showcases are only ever shown.
class NewCharacterMonster : public Component {
 public:
  std::vector<Handle<GameObject>> list_monsters;
  void show_unlock_monster();
};

class NewCharacterWarrior : public Component {
 public:
  std::vector<Handle<GameObject>> list_warriors;
  void show_unlock_warrior();
};

}  // namespace mf
