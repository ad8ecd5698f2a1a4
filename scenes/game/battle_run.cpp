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

GameController* board() { return find_object_of_type<GameController>(true); }
Progress* progress() { return find_object_of_type<Progress>(true); }
UiManager* screen() { return find_object_of_type<UiManager>(true); }

// Cells holding a unit of `kind` of one family.
std::vector<int> cells_with(const GameController& b, int kind, bool monsters) {
  std::vector<int> out;
  for (std::size_t n = 0; n < b.list_cadres.size(); ++n) {
    const Cadre* c = b.list_cadres[n].get();
    if (!c) continue;
    if (monsters ? (c->has_monster && kind_value(c->monster_type) == kind)
                 : (c->has_warrior && kind_value(c->warrior_type) == kind))
      out.push_back(static_cast<int>(n));
  }
  return out;
}

int count_family(const GameController& b, bool monsters) {
  int n = 0;
  for (auto& c : b.list_cadres)
    if (c) n += monsters ? c->has_monster : c->has_warrior;
  return n;
}

}  // namespace

BattleRun::BattleRun(std::uint64_t seed) {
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

void BattleRun::close_unlock_panels() {
  UiManager* ui = screen();
  GameController* b = board();
  if (!ui || !b || b->game_run()) return;
  for (auto* panel : {ui->new_character_monster_panel.get(), ui->new_character_warrior_panel.get()})
    if (panel) panel->set_active(false);
  b->set_game_run(true);
}

bool BattleRun::merge_one() {
  GameController* b = board();
  if (!b) return false;
  for (bool monsters : {true, false}) {
    int top = monsters ? kMonsterKinds - 1 : kWarriorKinds - 1;  // the highest kind cannot merge
    for (int kind = top; kind >= 1; --kind) {
      std::vector<int> cells = cells_with(*b, kind, monsters);
      if (cells.size() < 2) continue;
      drag_command({std::to_string(cells[1]), std::to_string(cells[0])});
      close_unlock_panels();
      return true;
    }
  }
  return false;
}

bool BattleRun::buy_one() {
  GameController* b = board();
  UiManager* ui = screen();
  Progress* p = progress();
  if (!b || !ui || !p || b->list_empty_cadres.empty()) return false;
  const Wallet& wallet = p->wallet();
  int balance = wallet.balance();
  bool monster_ok = wallet.can_afford(Family::melee);
  bool warrior_ok = wallet.can_afford(Family::ranged);
  if (!monster_ok && !warrior_ok) return false;
  bool want_monster = count_family(*b, true) < 2 * count_family(*b, false);
  if ((want_monster && monster_ok) || !warrior_ok) ui->btn_add_monster();
  else ui->btn_add_warrior();
  return wallet.balance() < balance;
}

void BattleRun::shop() {
  for (int guard = 0; guard < 200; ++guard) {
    bool merged = merge_one();
    bool bought = buy_one();
    if (!merged && !bought) break;
  }
  while (merge_one()) {
  }
}

BattleRun::Outcome BattleRun::fight(double give_up_seconds) {
  Outcome outcome;
  UiManager* ui = screen();
  GameController* b = board();
  if (!ui || !b) return outcome;
  int level_before = level();
  double start = Time::time();
  ui->btn_fight();
  int frames = static_cast<int>(give_up_seconds * 60.0);
  for (int i = 0; i < frames && b->game_run(); ++i) engine_->frame();
  outcome.decided = !b->game_run();
  outcome.won = outcome.decided && level() > level_before;
  outcome.seconds = Time::time() - start;
  outcome.coins = ui->total_coin_in_level();
  // The win panel's exits reload without another level; a lost fight is retried.
  SceneManager::load(SceneManager::active_build_index());
  engine_->frame();  // the load happens at the end of this frame
  settle();
  return outcome;
}

}  // namespace mf
