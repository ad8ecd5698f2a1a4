#pragma once
// The player's army: the living units standing on the board (Army has the rules).

#include "game/battle/army.h"

namespace mf {

class Enemies;

class Players : public Army {
 public:
  Players() : Army(Side::player) {}

  Handle<Enemies> enemies_script;  // the opposing army (set up with the scene)
  Army* opponents() const override;

  void choose_enemy_for_fight_start() { choose_for_fight_start(); }
};

}  // namespace mf
