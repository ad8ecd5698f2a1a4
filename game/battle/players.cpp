/*
 * Makes each army name the other as its opponents, where both types are complete.
 */
#include "game/battle/enemies.h"
#include "game/battle/players.h"

namespace mf {

Army* Players::opponents() const { return enemies_script.get(); }
Army* Enemies::opponents() const { return players_script.get(); }

}  // namespace mf
