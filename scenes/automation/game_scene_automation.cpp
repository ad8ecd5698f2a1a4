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

void GameSceneProbe::awake() { section_ = Automation::add_dump_section(write_game_dump); }

void GameSceneProbe::on_destroy() { Automation::remove_dump_section(section_); }

namespace {

template <class Unit>
Json unit_entry(const Unit& unit) {
  Json j;
  j["kind"] = unit.kind;
  j["health"] = unit.health;
  j["active"] = unit.active;
  return j;
}

// The cell whose model set holds the unit's object, -1 if none.
template <class Unit>
int cell_of(const GameController& board, const Unit* unit, bool monsters) {
  if (!unit) return -1;
  for (std::size_t n = 0; n < board.list_cadres.size(); ++n) {
    const Cadre* cell = board.list_cadres[n].get();
    if (!cell) continue;
    for (auto& model : monsters ? cell->monster_models : cell->warrior_models)
      if (model.get() == &unit->object()) return static_cast<int>(n);
  }
  return -1;
}

template <class List>
Json army(const List& list, const GameController* board, bool monsters) {
  Json out = Json::array();
  for (auto& handle : list) {
    auto* unit = handle.get();
    if (!unit) continue;
    Json j = unit_entry(*unit);
    if (board) j["cell"] = cell_of(*board, unit, monsters);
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
  if (!board) return;
  out["game_run"] = board->game_run();
  if (Progress* p = board->progress.get()) {
    out["level"] = p->match().level();
    out["coin"] = p->wallet().balance();
    out["coin_monster"] = p->wallet().price(Family::melee);
    out["coin_warrior"] = p->wallet().price(Family::ranged);
    out["count_monster"] = p->highest_kind(Family::melee);
    out["count_warrior"] = p->highest_kind(Family::ranged);
    out["sound"] = p->sound();
    out["vibration"] = p->vibration();
  }
  if (UiManager* ui = find_object_of_type<UiManager>(true)) {
    out["level_nbr_txt"] = label_text(ui->level_nbr_txt);
    out["txt_mmoney"] = label_text(ui->txt_mmoney);
    out["txt_coin_monster"] = label_text(ui->txt_coin_monster);
    out["txt_coin_warrior"] = label_text(ui->txt_coin_warrior);
    out["txt_earning_win"] = label_text(ui->txt_earning_win);
    out["txt_earning_lose"] = label_text(ui->txt_earning_lose);
    out["total_coin_in_level"] = ui->total_coin_in_level();
    out["visible"] = visible_fields(*ui, out.value("visible", Json::array()));
  }
  Json cells = Json::array();
  for (std::size_t n = 0; n < board->list_cadres.size(); ++n) {
    const Cadre* cell = board->list_cadres[n].get();
    Json c;
    c["n"] = n;
    c["monster"] = cell && cell->has_monster ? kind_value(cell->monster_type) : 0;
    c["warrior"] = cell && cell->has_warrior ? kind_value(cell->warrior_type) : 0;
    cells.push_back(c);
  }
  out["cells"] = cells;
  Json free_cells = Json::array();
  for (auto& cell : board->list_empty_cadres) free_cells.push_back(board->cell_number(cell.get()));
  out["free"] = free_cells;
  if (Players* players = board->players_scripts.get()) {
    out["players"]["monsters"] = army(players->list_active_monsters, board, true);
    out["players"]["warriors"] = army(players->list_active_warriors, board, false);
  }
  if (Enemies* enemies = board->enemies_script.get()) {
    out["enemies"]["monsters"] = army(enemies->list_active_monsters, nullptr, true);
    out["enemies"]["warriors"] = army(enemies->list_active_warriors, nullptr, false);
  }
  // The ad manager adds its own section while it lives; a game scene opened without it still
  // says that nothing is on screen.
  if (!out.contains("ads")) write_ads_dump(out);
}

std::optional<std::string> drag_command(const std::vector<std::string>& args) {
  auto cell_arg = [](const std::string& s) -> std::optional<int> {
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
  };
  if (args.size() != 2) return "usage: drag A B (board cell numbers)";
  auto a = cell_arg(args[0]), b = cell_arg(args[1]);
  if (!a || !b) return "usage: drag A B (board cell numbers, got '" + args[0] + " " + args[1] + "')";
  GameController* board = find_object_of_type<GameController>();
  if (!board) return std::string("drag needs the game scene's board");
  int cells = static_cast<int>(board->list_cadres.size());
  for (int n : {*a, *b})
    if (n < 0 || n >= cells || !board->list_cadres[static_cast<std::size_t>(n)])
      return "no board cell " + std::to_string(n) + " (cells are 0 to " + std::to_string(cells - 1) + ")";
  Camera* cam = board->cam ? board->cam.get() : Camera::main();
  if (!cam) return std::string("drag needs the board's camera");

  auto screen_of = [&](int n) {
    Vec3 p = cam->world_to_screen_point(board->list_cadres[static_cast<std::size_t>(n)]->transform().position());
    return Vec2(p.x, p.y);
  };
  Vec2 from = screen_of(*a), to = screen_of(*b);
  Engine& engine = Engine::current();
  InputFeed::pointer_move(from);
  InputFeed::pointer_press(from);
  engine.frame();
  for (int i = 1; i <= kDragMoveFrames; ++i) {
    InputFeed::pointer_move(from + (to - from) * (static_cast<float>(i) / kDragMoveFrames));
    engine.frame();
  }
  InputFeed::pointer_release(to);
  engine.frame();
  return std::nullopt;
}

}  // namespace mf
