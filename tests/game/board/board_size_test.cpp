// A board with more cells than the first start writes: every cell is saved and restored by its
// index, and the cells the store has never seen come up free.
#include "data/data_dir.h"
#include "scenes/game/game_scene_parts.h"
#include "tests/game/board_scene_fixture.h"

namespace mf::test {
namespace {

constexpr int kBigBoardScene = 41;
// Two more than the fifteen cells a first start writes, so cells 15 and 16 have no keys in a new
// store.
constexpr int kBigBoardCells = 17;

// The board's own pieces only: the store, the army, and 17 cells with their model sets.
void build_big_board(Scene& scene) {
  scene.create("GameManager").add<GameManager>();
  Progress& progress = scene.create("Progress").add<Progress>();
  Players& players = scene.create("Players").add<Players>();
  auto& board = scene.create("GameController").add<GameController>();
  board.players_scripts = &players;
  board.progress = &progress;
  players.progress = &progress;
  auto units = load_units(data_dir() / "units.toml");
  for (int n = 0; n < kBigBoardCells; ++n) {
    auto& object = scene.create("cadre_" + std::to_string(n));
    auto& cell = object.add<Cadre>();
    cell.players_script = &players;
    cell.pos = &scene.create("pos", &object);
    cell.side(Family::melee).holder = &scene.create("dinosaur_parent", &object);
    cell.side(Family::ranged).holder = &scene.create("warriors_parent", &object);
    // Kinds count from 1 and the list from 0, so kind k sits at index k - 1; the models must be
    // added in rising order. All start hidden, and the board shows the one it needs.
    for (int k = 1; k <= kMonsterKinds; ++k) {
      Monster& unit = add_monster_model(scene, *cell.side(Family::melee).holder, k, units.value(), false);
      unit.object().set_active(false);
      cell.side(Family::melee).models.push_back(unit.object().handle());
    }
    for (int k = 1; k <= kWarriorKinds; ++k) {
      Warrior& unit = add_warrior_model(scene, *cell.side(Family::ranged).holder, k, units.value(), false);
      unit.object().set_active(false);
      cell.side(Family::ranged).models.push_back(unit.object().handle());
    }
    // The position in this list is the cell's number, which also ends its store keys, as in
    // monster_type16. The order of adding therefore decides which saved unit a cell gets.
    board.list_cadres.emplace_back(&cell);
  }
}

class BigBoard : public ::testing::Test {
 protected:
  // Serves for the first start and for the relaunch, since both use the same folder. The scene
  // must be registered before it is loaded by its number.
  void open() {
    engine_ = std::make_unique<Engine>(EngineConfig{.data_dir = folder_.path()});
    SceneManager::register_scene(kBigBoardScene, "big board", build_big_board);
    engine_->load_scene_now(kBigBoardScene);
    engine_->run_frames(2);
  }
  GameController& board() { return *find_object_of_type<GameController>(true); }
  std::vector<int> free_queue() {
    std::vector<int> out;
    for (auto& cell : board().list_empty_cadres) out.push_back(board().cell_number(cell.get()));
    return out;
  }

  // Declared before the engine so that it is destroyed after it: the engine must let go of its
  // store while the folder still exists.
  TempFolder folder_;
  std::unique_ptr<Engine> engine_;
};

TEST_F(BigBoard, CellsBeyondTheFifteenthAreSavedAndRestoredByIndex) {
  open();
  EXPECT_EQ(free_queue(), (std::vector<int>{0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15, 16}));
  // Fifteen free cells, fifteen monsters: the queue is used up exactly, with the last two landing
  // in cells 15 and 16.
  for (int i = 0; i < 15; ++i) board().add_monster_to_scene();
  board().save_details_cadres();
  EXPECT_EQ(engine_->prefs().get_int("monster_type16"), 1);
  EXPECT_EQ(engine_->prefs().get_int("warrior_type16"), 0);
  EXPECT_TRUE(free_queue().empty());

  // The old engine has to go first. Assigning the new one inside open() would build it while the
  // old one still had the same store open.
  engine_.reset();
  open();
  EXPECT_TRUE(free_queue().empty());
  // Cells on both sides of the boundary at fifteen, plus the first, to show that an index is
  // neither shifted nor cut off.
  for (int n : {0, 14, 15, 16}) {
    const Cadre& cell = *board().list_cadres[static_cast<std::size_t>(n)];
    EXPECT_TRUE(cell.holds(Family::melee)) << n;
    EXPECT_EQ(cell.kind(Family::melee), 1) << n;
  }
  EXPECT_TRUE(board().list_cadres[12]->holds(Family::ranged));
  // Fifteen bought monsters and the one in cell 2 from the first start; the warrior of cell 12 is
  // not in this list.
  EXPECT_EQ(board().players_scripts->list_active_monsters.size(), 16u);
}

}  // namespace
}  // namespace mf::test
