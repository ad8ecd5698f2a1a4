/*
 * Doubles game time while a fight runs at the stored choice of 2, and takes the doubling back when
 * the fight stops. The choice is read at start, flipped and saved by the button, and weighed
 * against the board's state in update. A flag remembers that the fast rate was set here, which
 * decides whether it is taken back.
 */
#include "game/extras/battle_speed.h"

#include "game/board/game_controller.h"
#include "game/extras/extras_keys.h"
#include "game/extras/payout.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/ui.h"

namespace mf::extras {

// Any stored value except 2 reads as 1.
int battle_speed() { return PlayerPrefs::get_int(kBattleSpeedKey, 1) == 2 ? 2 : 1; }

void BattleSpeed::awake() {
  expose(Names::kToggleSpeed, [this] { btn_battle_speed(); });
  section_ = Automation::add_dump_section([](Json& out) {
    out["battle_speed"] = battle_speed();
    out["time_scale"] = Time::time_scale();
  });
}

void BattleSpeed::on_destroy() {
  Automation::remove_dump_section(section_);
  // The next scene starts at the normal rate whatever this one was doing.
  if (applied_ && Time::time_scale() == kFastRate) Time::set_time_scale(1.0f);
}

void BattleSpeed::start() {
  bool shown = stored_level() >= kSpeedShownFromLevel;
  if (GameObject* b = btn_speed.get()) b->set_active(shown);
  speed_ = battle_speed();
  if (Label* l = caption.get()) l->text = speed_ == 2 ? "2x" : "1x";
}

// The board must be running and the pre-fight controls hidden; an empty handle counts as no fight.
bool BattleSpeed::fighting() const {
  const GameController* controller = board.get();
  const GameObject* control = game_control.get();
  return controller && controller->game_run() && control && !control->active_self();
}

void BattleSpeed::update() {
  bool fast = speed_ == 2 && fighting();
  // Only the rate this switch set is taken back: a pause or a rate set by someone else stays.
  if (fast && !applied_ && Time::time_scale() == 1.0f) {
    Time::set_time_scale(kFastRate);
    applied_ = true;
  } else if (!fast && applied_) {
    // If something else has changed the rate meanwhile, it stays and only the flag is dropped.
    if (Time::time_scale() == kFastRate) Time::set_time_scale(1.0f);
    applied_ = false;
  }
}

void BattleSpeed::btn_battle_speed() {
  speed_ = speed_ == 2 ? 1 : 2;
  PlayerPrefs::set_int(kBattleSpeedKey, speed_);
  if (Label* l = caption.get()) l->text = speed_ == 2 ? "2x" : "1x";
}

}  // namespace mf::extras
