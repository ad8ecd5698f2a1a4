#pragma once
// The real game scene on a real store in a temporary folder, driven the way the automation
// interface drives it (`drag`, `click`, `key`), with the log captured. A restart ends the engine
// and opens a new one on the same folder, as a relaunch of the game does.

#include <gtest/gtest.h>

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
#include "game/board/cadre.h"
#include "game/board/game_controller.h"
#include "game/progress/game_manager.h"
#include "game/screens/ui_manager.h"
#include "platform/automation.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/render.h"
#include "platform/screen.h"
#include "platform/script.h"
#include "platform/ui.h"
#include "scenes/game/game_scene.h"
#include "scenes/scenes.h"
#include "tests/platform/prefs_support.h"

namespace mf::test {

// A cell as the dump shows it: the kinds held (0 = none).
struct CellUnits {
  int monster = 0;
  int warrior = 0;
  friend bool operator==(const CellUnits&, const CellUnits&) = default;
};

inline std::ostream& operator<<(std::ostream& out, const CellUnits& c) {
  return out << "{m" << c.monster << " w" << c.warrior << "}";
}

class GameSceneTest : public ::testing::Test {
 protected:
  void SetUp() override { open(); }
  void TearDown() override { close(); }

  // Writes store keys before the scene opens (the scene is closed and opened again around it),
  // as an edited or older store would be found at launch.
  void open_with(const std::map<std::string, int>& keys) {
    close();
    {
      Prefs prefs(folder_.path());
      auto tx = prefs.transaction();
      for (auto& [key, value] : keys) prefs.set_int(key, value);
    }
    open();
  }

  // A board of cells given as {cell: {monster, warrior}}; every other cell free. The store
  // has had its first start already (SetUp), so the defaults do not replace the board.
  void open_with_board(const std::map<int, CellUnits>& board, std::map<std::string, int> extra = {}) {
    for (int n = 0; n < 15; ++n) {
      CellUnits c = board.count(n) ? board.at(n) : CellUnits{};
      extra["monster_type" + std::to_string(n)] = c.monster;
      extra["warrior_type" + std::to_string(n)] = c.warrior;
    }
    open_with(extra);
  }

  void restart() {
    close();
    open();
  }

  // Runs one script line; the error text if it failed.
  std::optional<std::string> run(const std::string& line) {
    errors_.clear();
    ScriptRunner::Status status = runner_->run_line(line, ++line_number_);
    if (status == ScriptRunner::Status::Ok || status == ScriptRunner::Status::Quit) return std::nullopt;
    return errors_.empty() ? std::string("failed") : errors_.back();
  }
  void run_ok(const std::string& line) {
    auto error = run(line);
    ASSERT_FALSE(error.has_value()) << line << ": " << *error;
  }
  void frames(int n) { engine_->run_frames(n); }

  GameController& board() { return *find_object_of_type<GameController>(true); }
  UiManager& ui() { return *find_object_of_type<UiManager>(true); }
  GameManager& progress() { return *SceneManager::kept<GameManager>(); }
  Prefs& store() { return engine_->prefs(); }
  Debug::Capture& log() { return *log_; }
  Json dump() { return Automation::dump(); }

  std::vector<CellUnits> cells() {
    std::vector<CellUnits> out;
    Json now = dump();
    for (auto& c : now["cells"]) out.push_back({c["monster"].get<int>(), c["warrior"].get<int>()});
    return out;
  }
  std::vector<int> free_queue() { return dump()["free"].get<std::vector<int>>(); }
  // The saved board as the store holds it.
  std::vector<CellUnits> saved_cells() {
    std::vector<CellUnits> out;
    for (int n = 0; n < 15; ++n)
      out.push_back({store().get_int("monster_type" + std::to_string(n)), store().get_int("warrior_type" + std::to_string(n))});
    return out;
  }
  // The player's army as (kind, cell) pairs, in list order.
  std::vector<std::pair<int, int>> army(const char* family) {
    std::vector<std::pair<int, int>> out;
    Json now = dump();
    for (auto& u : now["players"][family]) out.emplace_back(u["kind"].get<int>(), u["cell"].get<int>());
    return out;
  }
  bool shown(const std::string& field) {
    Json now = dump();
    for (auto& name : now["visible"])
      if (name == field) return true;
    return false;
  }

  // Where cell n is on the screen, in reference pixels (what `down X Y` takes).
  Vec2 cell_point(int n) {
    Camera* cam = board().cam.get();
    Vec3 p = cam->world_to_screen_point(board().list_cadres[static_cast<std::size_t>(n)]->transform().position());
    return Screen::screen_to_reference({p.x, p.y});
  }
  static std::string at(Vec2 p) { return std::to_string(p.x) + " " + std::to_string(p.y); }
  void pointer(const std::string& what, int cell) { run_ok(what + " " + at(cell_point(cell))); }

  // A save rewrites every cell's keys: a stray value planted on a free cell tells whether one
  // happened since.
  void plant_save_marker(int free_cell) { store().set_int("warrior_type" + std::to_string(free_cell), 7); }
  bool saved_since_marker(int free_cell) { return store().get_int("warrior_type" + std::to_string(free_cell)) != 7; }

  // A board of 15 free cells, with `set` applied.
  static std::vector<CellUnits> board_of(const std::map<int, CellUnits>& set) {
    std::vector<CellUnits> out(15);
    for (auto& [n, c] : set) out[static_cast<std::size_t>(n)] = c;
    return out;
  }

  TempFolder folder_;
  std::optional<std::int64_t> clock_;  // the wall clock at the next open, Unix seconds

 private:
  void open() {
    EngineConfig config;
    config.data_dir = folder_.path();
    config.wall_clock_start = clock_;
    engine_ = std::make_unique<Engine>(config);
    log_ = std::make_unique<Debug::Capture>();
    runner_ = std::make_unique<ScriptRunner>(*engine_, [this](const Json& line) {
      if (line.contains("error")) errors_.push_back(line["error"].get<std::string>());
    });
    scenes::register_all_scenes();
    engine_->load_scene_now(kGameSceneIndex);
    // Every component starts; the level layout placed by the board's start hands its enemies
    // over in the frame after.
    engine_->run_frames(2);
  }
  void close() {
    runner_.reset();
    log_.reset();
    engine_.reset();
  }
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<Debug::Capture> log_;
  std::unique_ptr<ScriptRunner> runner_;
  std::vector<std::string> errors_;
  int line_number_ = 0;
};

// A store that has had its first start, with every kind already reached (so that no unlock
// panel holds the board during a script) and `extra` keys written: where crash runs start.
inline void seed_crash_store(const fs::path& folder, const std::map<std::string, int>& extra = {}) {
  {
    Engine engine(EngineConfig{.data_dir = folder});
    scenes::register_all_scenes();
    engine.load_scene_now(kGameSceneIndex);
    engine.frame();
  }
  Prefs prefs(folder);
  prefs.set_int("count_monster", 10);
  prefs.set_int("count_warrior", 9);
  for (auto& [key, value] : extra) prefs.set_int(key, value);
}

}  // namespace mf::test
