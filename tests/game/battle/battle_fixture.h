#pragma once
// The real game scene set up for one battle: a board written to the (in-memory) store before the
// scene opens, and the level's enemy layout given by the test in place of data/levels.toml, so
// each case names its two armies. The nav-mesh, the crowd, the animators and the routines are the
// game's own; the log is captured with the game time of every line.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/battle/enemies.h"
#include "game/battle/monster.h"
#include "game/battle/players.h"
#include "game/battle/warrior.h"
#include "game/battle/weapon.h"
#include "game/board/cadre.h"
#include "game/board/game_controller.h"
#include "data/data_dir.h"
#include "data/levels_data.h"
#include "data/units_data.h"
#include "game/progress/game_manager.h"
#include "game/screens/ui_manager.h"
#include "platform/automation.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/script.h"
#include "platform/text3d.h"
#include "platform/time.h"
#include "scenes/game/game_scene.h"
#include "scenes/game/game_scene_parts.h"
#include "scenes/scenes.h"

namespace mf::test {

// What one cell holds: kinds, 0 = none.
struct Cell {
  int monster = 0;
  int warrior = 0;
};

// An enemy layout: melee kinds, ranged kinds.
inline LevelLayout army(std::vector<int> monsters, std::vector<int> warriors = {}) {
  LevelLayout layout;
  layout.monsters = std::move(monsters);
  layout.warriors = std::move(warriors);
  return layout;
}

struct BattleSetup {
  std::map<int, Cell> board;  // cell number -> units; every other cell free
  LevelLayout enemy;          // the level's layout
  int level = 0;              // stored level
  int coin = 0;               // stored balance
};

struct LoggedLine {
  std::string text;
  double t = 0;
};

class BattleTest : public ::testing::Test {
 protected:
  void TearDown() override { close(); }

  void open(const BattleSetup& setup) {
    close();
    EngineConfig config;  // no data folder: the store lives in memory, across scene reloads too
    config.seed = seed_;
    config.keep_picture = keep_picture_;
    engine_ = std::make_unique<Engine>(config);
    sink_ = Debug::add_sink([this](std::string_view line, double t) { lines_.push_back({std::string(line), t}); });
    runner_ = std::make_unique<ScriptRunner>(*engine_, [this](const Json& line) {
      if (line.contains("error")) errors_.push_back(line["error"].get<std::string>());
    });
    scenes::register_all_scenes();
    write_store(setup);
    layout_ = setup.enemy;
    engine_->load_scene_now(kGameSceneIndex);
    use_layout();
    settle();
  }

  // After a reload the scene is built again from data/levels.toml: put the test's layout back.
  void after_reload() {
    use_layout();
    settle();
  }
  // Every component starts and the board places the layout (first frame), whose hand-over to
  // the enemy army starts in the second.
  void settle() { engine_->run_frames(2); }

  void close() {
    runner_.reset();
    if (sink_) Debug::remove_sink(sink_);
    sink_ = 0;
    engine_.reset();
    lines_.clear();
  }

  // --- driving ---
  void fight() { ui().btn_fight(); }
  void frames(int n) { engine_->run_frames(n); }
  // Runs frames until `done` holds (checked after each frame) or `seconds` pass; true if it held.
  bool run_until(const std::function<bool()>& done, double seconds = 30.0) {
    int limit = static_cast<int>(std::ceil(seconds * 60.0));
    for (int i = 0; i < limit; ++i) {
      engine_->frame();
      if (done()) return true;
    }
    return false;
  }
  std::optional<std::string> run(const std::string& line) {
    errors_.clear();
    ScriptRunner::Status status = runner_->run_line(line, ++line_number_);
    if (status == ScriptRunner::Status::Ok || status == ScriptRunner::Status::Quit) return std::nullopt;
    return errors_.empty() ? std::string("failed") : errors_.back();
  }

  // --- reading ---
  GameController& board() { return *find_object_of_type<GameController>(true); }
  Players& players() { return *board().players_scripts; }
  Enemies& enemies() { return *board().enemies_script; }
  UiManager& ui() { return *find_object_of_type<UiManager>(true); }
  GameManager& progress() { return *SceneManager::kept<GameManager>(); }
  Engine& engine() { return *engine_; }
  double now() const { return Time::time(); }

  Monster& player_monster(int i = 0) { return *players().list_active_monsters.at(static_cast<std::size_t>(i)); }
  Warrior& player_warrior(int i = 0) { return *players().list_active_warriors.at(static_cast<std::size_t>(i)); }
  Monster& enemy_monster(int i = 0) { return *enemies().list_active_monsters.at(static_cast<std::size_t>(i)); }
  Warrior& enemy_warrior(int i = 0) { return *enemies().list_active_warriors.at(static_cast<std::size_t>(i)); }
  Monster& cell_monster(int n) { return static_cast<Monster&>(*board().list_cadres.at(static_cast<std::size_t>(n))->unit(Family::melee)); }

  int count(std::string_view text) const {
    int n = 0;
    for (auto& l : lines_) n += l.text == text;
    return n;
  }
  std::vector<double> times_of(std::string_view text) const {
    std::vector<double> out;
    for (auto& l : lines_)
      if (l.text == text) out.push_back(l.t);
    return out;
  }
  bool shown(const std::string& name) {
    Json state = Automation::dump();
    for (auto& v : state["visible"])
      if (v == name) return true;
    return false;
  }
  // Texts of the coin texts now floating on `unit`.
  static std::vector<std::string> coin_texts_on(const GameObject& unit) {
    std::vector<std::string> out;
    for (auto* t : unit.get_all_in_children<Text3D>(true)) out.push_back(t->text);
    return out;
  }

  std::uint64_t seed_ = 7;
  bool keep_picture_ = false;  // true: billboards and poses are kept current with nothing drawing
  std::vector<LoggedLine> lines_;
  std::vector<std::string> errors_;

 private:
  void write_store(const BattleSetup& setup) {
    Prefs& store = engine_->prefs();
    store.set_int(GameManager::kFirstTimeKey, 0);
    store.set_int(GameManager::kLevelKey, setup.level);
    store.set_int(GameManager::kCoinKey, setup.coin);
    store.set_int(GameManager::kCoinMonsterKey, 4);
    store.set_int(GameManager::kCoinWarriorKey, 4);
    store.set_int(GameManager::kCountMonsterKey, 1);
    store.set_int(GameManager::kCountWarriorKey, 1);
    for (int n = 0; n < GameManager::kSavedCells; ++n) {
      Cell c = setup.board.count(n) ? setup.board.at(n) : Cell{};
      store.set_int(GameManager::monster_key(n), c.monster);
      store.set_int(GameManager::warrior_key(n), c.warrior);
    }
  }
  void use_layout() {
    auto units = load_units(data_dir() / "units.toml");
    ASSERT_TRUE(units) << units.error();
    // Every stored level plays the test's layout.
    board().levels_list = level_templates({layout_}, units.value());
  }

  std::unique_ptr<Engine> engine_;
  std::unique_ptr<ScriptRunner> runner_;
  Debug::SinkId sink_ = 0;
  LevelLayout layout_;
  int line_number_ = 0;
};

}  // namespace mf::test
