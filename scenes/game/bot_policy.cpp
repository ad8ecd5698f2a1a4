#include "scenes/game/bot_policy.h"

#include <vector>

#include "data/unit_kinds.h"
#include "scenes/game/battle_run.h"

namespace mf {

namespace {

using Board = BattleRun::Board;

const std::array<int, 15>& kinds(const Board& b, bool monsters) { return monsters ? b.monster : b.warrior; }

std::vector<int> cells_with(const Board& b, int kind, bool monsters) {
  std::vector<int> out;
  const auto& k = kinds(b, monsters);
  for (int n = 0; n < static_cast<int>(k.size()); ++n)
    if (k[static_cast<std::size_t>(n)] == kind) out.push_back(n);
  return out;
}

int count_family(const Board& b, bool monsters) {
  int n = 0;
  for (int k : kinds(b, monsters)) n += k > 0;
  return n;
}

int price(const Board& b, bool monster) { return monster ? b.price_monster : b.price_warrior; }

// Melee units in front of the archers: a monster while they are fewer than twice the warriors.
bool wants_monster(const Board& b) { return count_family(b, true) < 2 * count_family(b, false); }

// Merges one equal pair, the highest kinds first (the top kind cannot merge). False when there
// is none.
bool merge_one(BattleRun& run) {
  Board b = run.board();
  for (bool monsters : {true, false}) {
    int top = monsters ? kMonsterKinds - 1 : kWarriorKinds - 1;
    for (int kind = top; kind >= 1; --kind) {
      std::vector<int> cells = cells_with(b, kind, monsters);
      if (cells.size() < 2) continue;
      run.merge(cells[1], cells[0]);
      return true;
    }
  }
  return false;
}

void merge_all(BattleRun& run) {
  while (merge_one(run)) {
  }
}

// Buys the unit the mix asks for, or the other one when that is all the coins cover.
bool buy_one(BattleRun& run) {
  Board b = run.board();
  if (b.free_cells == 0) return false;
  bool monster_ok = b.coins >= b.price_monster;
  bool warrior_ok = b.coins >= b.price_warrior;
  if (!monster_ok && !warrior_ok) return false;
  return run.buy((wants_monster(b) && monster_ok) || !warrior_ok);
}

constexpr int kGuard = 400;  // purchases and merges in one shop, far above what 15 cells allow

void shop_merge(BattleRun& run) {
  for (int guard = 0; guard < kGuard; ++guard) {
    bool merged = merge_one(run);
    bool bought = buy_one(run);
    if (!merged && !bought) break;
  }
  merge_all(run);
}

void shop_fill(BattleRun& run) {
  for (int guard = 0; guard < kGuard; ++guard) {
    if (buy_one(run)) continue;
    if (run.board().free_cells > 0 || !merge_one(run)) break;
  }
}

// A purchase of `monster`'s family that merges at once: one unit when a lone first-kind unit
// waits for its partner, two when the coins and the cells cover both.
bool buy_pairing(BattleRun& run, bool monster) {
  Board b = run.board();
  int p = price(b, monster);
  bool lone = cells_with(b, 1, monster).size() == 1;
  if (lone) return b.free_cells >= 1 && b.coins >= p && run.buy(monster);
  // The second purchase costs one price step more.
  if (b.free_cells < 2 || b.coins < 2 * p + 128) return false;
  return run.buy(monster) && run.buy(monster);
}

void shop_save(BattleRun& run) {
  for (int guard = 0; guard < kGuard; ++guard) {
    merge_all(run);
    bool first = wants_monster(run.board());
    if (!buy_pairing(run, first) && !buy_pairing(run, !first)) break;
  }
  merge_all(run);
}

}  // namespace

std::string_view policy_name(BotPolicy policy) {
  switch (policy) {
    case BotPolicy::merge: return "merge";
    case BotPolicy::fill: return "fill";
    case BotPolicy::save: return "save";
  }
  return "merge";
}

std::optional<BotPolicy> policy_from_name(std::string_view name) {
  for (BotPolicy p : kBotPolicies)
    if (policy_name(p) == name) return p;
  return std::nullopt;
}

void shop_with(BotPolicy policy, BattleRun& run) {
  switch (policy) {
    case BotPolicy::merge: shop_merge(run); break;
    case BotPolicy::fill: shop_fill(run); break;
    case BotPolicy::save: shop_save(run); break;
  }
}

}  // namespace mf
