#pragma once
// The enemy army: the units of the current level's layout, handed over by its ManageLevel
// (Army has the rules).

#include "game/battle/army.h"

namespace mf {

class Players;

class Enemies : public Army {
 public:
  Enemies() : Army(Side::enemy) {}

  Handle<Players> players_script;  // the opposing army (set up with the scene)
  Army* opponents() const override;

  void choose_player_for_fight_start() { choose_for_fight_start(); }
};

}  // namespace mf
