/*
 * Drives the real game scene without a player, so a policy can shop and fight level after level.
 * The constructor starts an engine, loads the scene and settles it. shop() hands the run to
 * shop_with(), which reads board() snapshots and acts back through merge() and buy(). fight() then
 * steps frames until the result and reloads the scene, ready for the next shop. Scene objects are
 * looked up on each call, because a pointer kept across that reload would belong to the old scene.
 */
#include "scenes/game/battle_run.h"

#include <string>
#include <vector>

#include "game/battle/enemies.h"
#include "game/battle/players.h"
#include "game/board/cadre.h"
#include "game/board/game_controller.h"
#include "game/progress/progress.h"
#include "game/screens/ui_manager.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "scenes/game/game_scene.h"
#include "scenes/automation/game_scene_automation.h"
#include "scenes/scenes.h"

namespace mf {

namespace {

GameController* board_controller() { return find_object_of_type<GameController>(true); }
Progress* progress() { return find_object_of_type<Progress>(true); }
UiManager* screen() { return find_object_of_type<UiManager>(true); }

}  // namespace

BattleRun::BattleRun(std::uint64_t seed, BotPolicy policy) : policy_(policy) {
  EngineConfig config;
  config.seed = seed;
  engine_ = std::make_unique<Engine>(config);
  scenes::register_all_scenes();
  engine_->load_scene_now(kGameSceneIndex);
  settle();
}

// The board starts in the first frame and places the level's layout, whose hand-over to the
// enemy army starts in the next one.
void BattleRun::settle() {
  engine_->frame();
  engine_->frame();
}

BattleRun::~BattleRun() = default;

int BattleRun::level() const { return progress() ? progress()->match().level() : 0; }
int BattleRun::coins() const { return progress() ? progress()->wallet().balance() : 0; }

// A cleared game_run flag after a merge is taken as a panel holding the game, so the panels are
// hidden and the flag set again. fight() reads the same flag as "result reached".
void BattleRun::close_unlock_panels() {
  UiManager* ui = screen();
  GameController* b = board_controller();
  if (!ui || !b || b->game_run()) return;
  for (auto* panel : {ui->new_character_monster_panel.get(), ui->new_character_warrior_panel.get()})
    if (panel) panel->set_active(false);
  b->set_game_run(true);
}

BattleRun::Board BattleRun::board() const {
  Board out;
  GameController* b = board_controller();
  Progress* p = progress();
  if (!b || !p) return out;
  // Stops at the shorter of the two lists; cells that are missing or hold no unit keep Board's
  // default value.
  for (std::size_t n = 0; n < b->list_cadres.size() && n < out.monster.size(); ++n) {
    const Cadre* c = b->list_cadres[n].get();
    if (!c) continue;
    if (c->holds(Family::melee)) out.monster[n] = c->kind(Family::melee);
    if (c->holds(Family::ranged)) out.warrior[n] = c->kind(Family::ranged);
  }
  out.free_cells = static_cast<int>(b->list_empty_cadres.size());
  const Wallet& wallet = p->wallet();
  out.coins = wallet.balance();
  out.price_monster = wallet.price(Family::melee);
  out.price_warrior = wallet.price(Family::ranged);
  return out;
}

void BattleRun::set_coins(int coins) {
  if (Progress* p = progress()) p->wallet().set_balance(coins);
}

void BattleRun::merge(int from, int to) {
  drag_command({std::to_string(from), std::to_string(to)});
  close_unlock_panels();
}

bool BattleRun::buy(bool monster) {
  UiManager* ui = screen();
  Progress* p = progress();
  if (!ui || !p) return false;
  int before = p->wallet().balance();
  if (monster) ui->btn_add_monster();
  else ui->btn_add_warrior();
  // Success is judged by the balance: 500 falling to 400 is a purchase, an unchanged 500 is a
  // refusal, which the policies' loops rely on to stop.
  return p->wallet().balance() < before;
}

void BattleRun::shop() { shop_with(policy_, *this); }

BattleRun::Outcome BattleRun::fight(double give_up_seconds) {
  Outcome outcome;
  UiManager* ui = screen();
  GameController* b = board_controller();
  if (!ui || !b) return outcome;
  // Taken before the fight because a win shows only as a raised stored level.
  int level_before = level();
  double start = Time::time();
  ui->btn_fight();
  // The limit is counted in frames at 60 per second: the default 180 seconds gives 10800.
  int frames = static_cast<int>(give_up_seconds * 60.0);
  for (int i = 0; i < frames && b->game_run(); ++i) engine_->frame();
  outcome.decided = !b->game_run();
  outcome.won = outcome.decided && level() > level_before;
  outcome.seconds = Time::time() - start;
  // Must be read before the reload, while this screen still exists.
  outcome.coins = ui->total_coin_in_level();
  // The win panel's exits reload without another level; a lost fight is retried.
  SceneManager::load(SceneManager::active_build_index());
  engine_->frame();  // the load happens at the end of this frame
  settle();
  return outcome;
}

}  // namespace mf
