#pragma once
// The card panel's cards and the unlock panels' showcases, one of each per family. Both follow
// the highest kind reached of their family in the progress store.
//
// A card is a UI object with an Image (enabled once unlocked) and at least four children; child 3
// is the lock overlay. Card 0 (kind 1) is set up unlocked by the scene and never touched here.

#include <vector>

#include "data/unit_kinds.h"
#include "platform/handle.h"
#include "platform/object.h"

namespace mf {

// Unlocks the cards of kinds 2..n of one list, n the stored highest kind of the family (clamped).
void unlock_cards(const std::vector<Handle<GameObject>>& cards, Family f);

class UnitCards : public Component {
 public:
  // The names that leave the program; logs use them as they are, whatever the code is called.
  struct Names {
    // log lines (the start of the line where more follows)
    static constexpr const char* kLogNoShowcase = "no showcase for level ";
  };

  explicit UnitCards(Family f) : family(f) {}
  const Family family;
  std::vector<Handle<GameObject>> cards;  // entry k is kind k + 1
  void start() override { unlock(); }
  void unlock() { unlock_cards(cards, family); }
};

class CardMonster : public UnitCards {
 public:
  CardMonster() : UnitCards(Family::melee) {}
};

class CardWarrior : public UnitCards {
 public:
  CardWarrior() : UnitCards(Family::ranged) {}
};

// One showcase per kind from kind 2: entry k is kind k + 2. Showcases are only ever shown.
class UnlockShowcase : public Component {
 public:
  explicit UnlockShowcase(Family f) : family(f) {}
  const Family family;
  std::vector<Handle<GameObject>> showcases;
  // Shows the showcase of the highest kind reached; the ranged panel logs that kind.
  void show_unlock();
};

class NewCharacterMonster : public UnlockShowcase {
 public:
  NewCharacterMonster() : UnlockShowcase(Family::melee) {}
};

class NewCharacterWarrior : public UnlockShowcase {
 public:
  NewCharacterWarrior() : UnlockShowcase(Family::ranged) {}
};

}  // namespace mf
