/*
 * Reports the state of the game scene as JSON and plays a drag on its board through pointer input.
 * The probe registers write_game_dump when it wakes and takes it out when it is destroyed. The
 * dump starts from the GameController and follows its handles to the progress, the cells and both
 * armies, while the label texts come from the UiManager; a missing progress, UI or army object
 * leaves its fields out. The drag turns two cell numbers into screen points and feeds pointer
 * events between engine frames, so it needs a running engine.
 */
#include "scenes/automation/game_scene_automation.h"

#include <charconv>
#include <set>
#include <string>

#include "ads/ads_dump.h"
#include "game/battle/enemies.h"
#include "game/battle/monster.h"
#include "game/battle/players.h"
#include "game/battle/warrior.h"
#include "game/board/cadre.h"
#include "game/board/game_controller.h"
#include "game/progress/progress.h"
#include "game/screens/ui_manager.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/ui.h"

namespace mf {

// The section id must be kept: on_destroy needs it to remove this section again.
void GameSceneProbe::awake() { section_ = Automation::add_dump_section(write_game_dump); }

void GameSceneProbe::on_destroy() { Automation::remove_dump_section(section_); }

namespace {

// The dump's field names: scripts and tests read them as they are, whatever the code is called.
namespace fields {
constexpr const char* kKind = "kind";
constexpr const char* kHealth = "health";
constexpr const char* kActive = "active";
constexpr const char* kCell = "cell";
constexpr const char* kGameRun = "game_run";
constexpr const char* kLevel = "level";
constexpr const char* kCoin = "coin";
constexpr const char* kCoinMonster = "coin_monster";
constexpr const char* kCoinWarrior = "coin_warrior";
constexpr const char* kCountMonster = "count_monster";
constexpr const char* kCountWarrior = "count_warrior";
constexpr const char* kSound = "sound";
constexpr const char* kVibration = "vibration";
// The six label keys are shared with UiManager::Names, so changing a name there also changes the
// dump that scripts read.
constexpr const char* kLevelLabel = UiManager::Names::kLevelLabel;
constexpr const char* kBalanceLabel = UiManager::Names::kBalanceLabel;
constexpr const char* kMonsterPriceLabel = UiManager::Names::kMonsterPriceLabel;
constexpr const char* kWarriorPriceLabel = UiManager::Names::kWarriorPriceLabel;
constexpr const char* kWinEarningsLabel = UiManager::Names::kWinEarningsLabel;
constexpr const char* kLoseEarningsLabel = UiManager::Names::kLoseEarningsLabel;
constexpr const char* kTotalCoinInLevel = "total_coin_in_level";
constexpr const char* kVisible = "visible";
constexpr const char* kNumber = "n";
constexpr const char* kMonster = "monster";
constexpr const char* kWarrior = "warrior";
constexpr const char* kCells = "cells";
constexpr const char* kFree = "free";
constexpr const char* kPlayers = "players";
constexpr const char* kEnemies = "enemies";
}  // namespace fields

// Works for units of either family and either side, as long as they have kind, health and active.
template <class Unit>
Json unit_entry(const Unit& unit) {
  Json j;
  j[fields::kKind] = unit.kind;
  j[fields::kHealth] = unit.health;
  j[fields::kActive] = unit.active;
  return j;
}

// The cell whose model set holds the unit's object, -1 if none.
template <class Unit>
int cell_of(const GameController& board, const Unit* unit, bool monsters) {
  if (!unit) return -1;
  for (std::size_t n = 0; n < board.list_cadres.size(); ++n) {
    const Cadre* cell = board.list_cadres[n].get();
    if (!cell) continue;
    // The match is by object identity, not by kind, so two units of the same kind on different
    // cells are told apart.
    for (auto& model : cell->models(monsters ? Family::melee : Family::ranged))
      if (model.get() == &unit->object()) return static_cast<int>(n);
  }
  return -1;
}

// Dead handles are skipped, so an entry's place in the array need not be its place in the list.
// With a null board the entries carry no cell field.
template <class List>
Json army(const List& list, const GameController* board, bool monsters) {
  Json out = Json::array();
  for (auto& handle : list) {
    auto* unit = handle.get();
    if (!unit) continue;
    Json j = unit_entry(*unit);
    if (board) j[fields::kCell] = cell_of(*board, unit, monsters);
    out.push_back(j);
  }
  return out;
}

std::string label_text(const Handle<Label>& label) { return label ? label->text : std::string(); }

// The screen's UI objects that are shown now, by field name, in the screen's field order; then
// every other shown UI object that has a name (the tutorial's, the spin prize's, a notice).
Json visible_fields(const UiManager& ui, const Json& shown_names) {
  Json out = Json::array();
  std::set<std::string> listed;
  for (const auto& [name, object] : ui.object_fields()) {
    if (!object || !object->active_in_hierarchy()) continue;
    out.push_back(name);
    // Both the field name and the object's own name are remembered. A field f showing an object
    // named o is listed as f, and o is then skipped when it turns up among the shown names below.
    listed.insert(std::string(name));
    listed.insert(object->name);
  }
  for (const auto& name : shown_names)
    if (listed.insert(name.get<std::string>()).second) out.push_back(name);
  return out;
}

}  // namespace

void write_game_dump(Json& out) {
  GameController* board = find_object_of_type<GameController>(true);
  // Without a board nothing is written, not even the ads section at the end.
  if (!board) return;
  out[fields::kGameRun] = board->game_run();
  if (Progress* p = board->progress.get()) {
    out[fields::kLevel] = p->match().level();
    out[fields::kCoin] = p->wallet().balance();
    out[fields::kCoinMonster] = p->wallet().price(Family::melee);
    out[fields::kCoinWarrior] = p->wallet().price(Family::ranged);
    out[fields::kCountMonster] = p->highest_kind(Family::melee);
    out[fields::kCountWarrior] = p->highest_kind(Family::ranged);
    out[fields::kSound] = p->sound();
    out[fields::kVibration] = p->vibration();
  }
  if (UiManager* ui = find_object_of_type<UiManager>(true)) {
    out[fields::kLevelLabel] = label_text(ui->level_nbr_txt);
    out[fields::kBalanceLabel] = label_text(ui->txt_mmoney);
    out[fields::kMonsterPriceLabel] = label_text(ui->txt_coin_monster);
    out[fields::kWarriorPriceLabel] = label_text(ui->txt_coin_warrior);
    out[fields::kWinEarningsLabel] = label_text(ui->txt_earning_win);
    out[fields::kLoseEarningsLabel] = label_text(ui->txt_earning_lose);
    out[fields::kTotalCoinInLevel] = ui->total_coin_in_level();
    // The names already stored under this key are the input here; the merged list then replaces
    // them.
    out[fields::kVisible] = visible_fields(*ui, out.value(fields::kVisible, Json::array()));
  }
  Json cells = Json::array();
  for (std::size_t n = 0; n < board->list_cadres.size(); ++n) {
    const Cadre* cell = board->list_cadres[n].get();
    // A null cell still gets an entry with zeros, so entry n in the array stays board cell n.
    Json c;
    c[fields::kNumber] = n;
    // 0 stands for no unit of that family on the cell.
    c[fields::kMonster] = cell && cell->holds(Family::melee) ? cell->kind(Family::melee) : 0;
    c[fields::kWarrior] = cell && cell->holds(Family::ranged) ? cell->kind(Family::ranged) : 0;
    cells.push_back(c);
  }
  out[fields::kCells] = cells;
  Json free_cells = Json::array();
  for (auto& cell : board->list_empty_cadres) free_cells.push_back(board->cell_number(cell.get()));
  out[fields::kFree] = free_cells;
  if (Players* players = board->players_scripts.get()) {
    out[fields::kPlayers]["monsters"] = army(players->list_active_monsters, board, true);
    out[fields::kPlayers]["warriors"] = army(players->list_active_warriors, board, false);
  }
  if (Enemies* enemies = board->enemies_script.get()) {
    // Enemies are looked up without a board, so their entries have no cell number.
    out[fields::kEnemies]["monsters"] = army(enemies->list_active_monsters, nullptr, true);
    out[fields::kEnemies]["warriors"] = army(enemies->list_active_warriors, nullptr, false);
  }
  // The ad manager adds its own section while it lives; a game scene opened without it still
  // says that nothing is on screen.
  if (!out.contains("ads")) write_ads_dump(out);
}

// Returns an error text when the drag cannot start and nullopt once it has been played. All checks
// come before the first pointer event, so a refused drag leaves the input untouched.
std::optional<std::string> drag_command(const std::vector<std::string>& args) {
  auto cell_arg = [](const std::string& s) -> std::optional<int> {
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole argument must be a number: "3x" stops before the end and is refused, and an empty
    // string is an error. "-1" does parse and is caught by the range check further down.
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
  };
  if (args.size() != 2) return "usage: drag A B (board cell numbers)";
  auto a = cell_arg(args[0]), b = cell_arg(args[1]);
  if (!a || !b) return "usage: drag A B (board cell numbers, got '" + args[0] + " " + args[1] + "')";
  GameController* board = find_object_of_type<GameController>();
  if (!board) return std::string("drag needs the game scene's board");
  int cells = static_cast<int>(board->list_cadres.size());
  // The range test has to come before the indexing, and null cells are refused because screen_of
  // dereferences them. On a board of 15 cells, 14 is the last number accepted.
  for (int n : {*a, *b})
    if (n < 0 || n >= cells || !board->list_cadres[static_cast<std::size_t>(n)])
      return "no board cell " + std::to_string(n) + " (cells are 0 to " + std::to_string(cells - 1) + ")";
  // The board's own camera is preferred, and the main camera stands in when it has none set.
  Camera* cam = board->cam ? board->cam.get() : Camera::main();
  if (!cam) return std::string("drag needs the board's camera");

  auto screen_of = [&](int n) {
    Vec3 p = cam->world_to_screen_point(board->list_cadres[static_cast<std::size_t>(n)]->transform().position());
    return Vec2(p.x, p.y);
  };
  // Both points are fixed before any frame runs, so the path does not bend if a cell or the camera
  // moves during the drag.
  Vec2 from = screen_of(*a), to = screen_of(*b);
  Engine& engine = Engine::current();
  // The pointer is put on cell A before the press, and a frame runs before it moves on, so the
  // game gets to handle the press at A.
  InputFeed::pointer_move(from);
  InputFeed::pointer_press(from);
  engine.frame();
  for (int i = 1; i <= kDragMoveFrames; ++i) {
    // Even steps along a straight line: from x = 100 to x = 340 each step is 20, so i = 3 gives
    // 160. At i = 12 the factor is exactly 1 and the pointer is on B before the release.
    InputFeed::pointer_move(from + (to - from) * (static_cast<float>(i) / kDragMoveFrames));
    engine.frame();
  }
  InputFeed::pointer_release(to);
  // One more frame lets the game handle the release before the command returns, 14 frames in total
  // with the press and the 12 moves.
  engine.frame();
  return std::nullopt;
}

}  // namespace mf
