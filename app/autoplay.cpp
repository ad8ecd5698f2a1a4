/*
 * Plays the game by reading its state dump and sending script lines such as clicks and drags, then
 * running frames so that the game can act on them. The autoplay function spends the coins first,
 * presses Fight, and polls the dump until a result panel shows or its frame budget runs out. A
 * dump is only a snapshot, so it is taken again after the commands that change the state. The
 * frame loops also end early on a quit request.
 */
#include "app/autoplay.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>

#include "platform/app.h"
#include "platform/automation.h"
#include "platform/engine.h"
#include "platform/scene.h"
#include "platform/script.h"
#include "platform/time.h"

namespace mf::app {

namespace {

constexpr int kGameScene = 1;
constexpr double kGiveUpAfter = 240.0;  // seconds of game time

bool shows(const Json& dump, const char* name) {
  auto it = dump.find("visible");
  if (it == dump.end() || !it->is_array()) return false;
  return std::any_of(it->begin(), it->end(), [&](const Json& v) { return v.is_string() && v == name; });
}

// Counts the units that are both active and above zero health, over both kinds. A missing army or
// list counts as zero.
std::size_t alive(const Json& dump, const char* army) {
  std::size_t n = 0;
  auto side = dump.find(army);
  if (side == dump.end() || !side->is_object()) return 0;
  for (const char* kind : {"monsters", "warriors"}) {
    auto list = side->find(kind);
    if (list == side->end() || !list->is_array()) continue;
    for (const auto& unit : *list)
      if (unit.value("active", false) && unit.value("health", 0.0) > 0) ++n;
  }
  return n;
}

// Headless frames are 1/60 s; counting frames rather than game time keeps a paused game from
// holding the bot forever.
constexpr int kFramesPerSecond = 60;
constexpr int kFramesPerCheck = 6;

void run_seconds(Engine& engine, double seconds) {
  // The bound is in frames: 0.5 seconds gives 30 of them, fewer if the game asks to quit.
  for (int i = 0; i < seconds * kFramesPerSecond && !App::quit_requested(); ++i) engine.frame();
}

// The two cells of the first pair of equal units of one family (kind in `field`), if any.
std::optional<std::pair<int, int>> equal_pair(const Json& cells, const char* field) {
  for (std::size_t a = 0; a < cells.size(); ++a) {
    int kind = cells[a].value(field, 0);
    // Kind 0, or no such field, means the cell holds no unit of this family. Without this test two
    // empty cells would count as a pair.
    if (kind <= 0) continue;
    for (std::size_t b = a + 1; b < cells.size(); ++b)
      if (cells[b].value(field, 0) == kind) return std::pair<int, int>(cells[a].value("n", 0), cells[b].value("n", 0));
  }
  return std::nullopt;
}

// An unlock panel's button is named after the panel, as in btn_close_new_character_monster_panel.
// One dump serves both panels.
void close_unlock_panels(ScriptRunner& runner) {
  Json state = Automation::dump();
  for (const char* panel : {"monster", "warrior"}) {
    std::string name = std::string("new_character_") + panel + "_panel";
    if (shows(state, name.c_str())) runner.run_line("click btn_close_" + name, 0);
  }
}

// Spends the coins the way a sensible player does: merge every equal pair, then buy what the
// balance covers, melee first while they are fewer than twice the archers.
void shop(Engine& engine, ScriptRunner& runner) {
  // Each round makes one merge or one purchase. The cap of 40 ends the shopping even if a command
  // has no effect and the same choice keeps coming up.
  for (int round = 0; round < 40 && !App::quit_requested(); ++round) {
    Json state = Automation::dump();
    // A missing "cells" or "free" reads as null, which is empty: nothing is merged or bought and
    // the function returns.
    const Json& cells = state["cells"];
    bool merged = false;
    for (const char* family : {"monster", "warrior"})
      if (auto pair = equal_pair(cells, family)) {
        std::printf("Merging two %ss of kind %d (cells %d and %d).\n", family,
                    cells[pair->first].value(family, 0), pair->first, pair->second);
        runner.run_line("drag " + std::to_string(pair->first) + " " + std::to_string(pair->second), 0);
        run_seconds(engine, 0.2);
        close_unlock_panels(runner);
        merged = true;
        // The drag has outdated this dump, so the other family waits for the next round's fresh
        // one.
        break;
      }
    if (merged) continue;
    int coin = state.value("coin", 0);
    bool room = !state["free"].empty();
    int melee = 0, ranged = 0;
    for (const auto& c : cells) {
      melee += c.value("monster", 0) > 0;
      ranged += c.value("warrior", 0) > 0;
    }
    // The default of 1 << 30 makes a unit without a listed price count as too dear.
    bool monster_ok = coin >= state.value("coin_monster", 1 << 30);
    bool warrior_ok = coin >= state.value("coin_warrior", 1 << 30);
    const char* buy = nullptr;
    // With one of each, 1 < 2 buys a monster; with two monsters and one warrior, 2 < 2 fails and a
    // warrior is next if affordable. On an empty board 0 < 0 also picks the warrior. If only one
    // family is affordable, the monster is bought whatever the ratio, but a warrior likewise.
    if (room && monster_ok && (melee < 2 * ranged || !warrior_ok)) buy = "monster";
    else if (room && warrior_ok) buy = "warrior";
    if (!buy) return;
    std::printf("Buying a %s.\n", buy);
    runner.run_line(std::string("click btn_") + buy + "_", 0);
    run_seconds(engine, 0.2);
  }
}

}  // namespace

int autoplay(Engine& engine, ScriptRunner& runner, const std::string& screenshot, const TakeScreenshot& take) {
  if (SceneManager::active_build_index() != kGameScene) engine.load_scene_now(kGameScene);
  run_seconds(engine, 1.0);
  shop(engine, runner);

  Json start = Automation::dump();
  std::printf("Level %d: %zu of your units against %zu enemies. Pressing Fight.\n",
              start.value("level", 0) + 1, alive(start, "players"), alive(start, "enemies"));
  std::fflush(stdout);
  if (runner.run_line("click btn_fight", 0) != ScriptRunner::Status::Ok) {
    std::printf("The Fight button cannot be pressed; stopping.\n");
    return 1;
  }

  double next_report = Time::time() + 5.0;
  bool won = false, lost = false;
  // 240 seconds at 60 frames each allow 14400 frames.
  for (int frame = 0; frame < kGiveUpAfter * kFramesPerSecond && !App::quit_requested(); ++frame) {
    engine.frame();
    // The whole dump is dear: a tenth of a second late is soon enough to see a result panel.
    if (frame % kFramesPerCheck != 0) continue;
    Json state = Automation::dump();
    won = shows(state, "winpanel");
    lost = shows(state, "lose_panel");
    if (won || lost) break;
    if (Time::time() >= next_report) {
      // Stepping from the planned time, not the current one, keeps late reports from drifting.
      next_report += 5.0;
      std::printf("  t=%5.1fs  yours %zu  enemies %zu  coins earned %d\n", Time::time(), alive(state, "players"),
                  alive(state, "enemies"), state.value("total_coin_in_level", 0));
      std::fflush(stdout);
    }
  }
  run_seconds(engine, 0.5);  // let the panel settle before the picture

  // Taken anew because the coins may have changed while the panel settled.
  Json end = Automation::dump();
  if (won || lost)
    std::printf("%s Coins now: %d.\n", won ? "You win!" : "You lose.", end.value("coin", 0));
  else
    std::printf("No result after %.0f s of play.\n", kGiveUpAfter);
  if (!screenshot.empty()) {
    if (auto err = take(screenshot)) {
      std::printf("Screenshot failed: %s\n", err->c_str());
      // A failed picture makes the run fail even when the fight reached a result.
      return 1;
    }
    std::printf("Screenshot of the end of the fight: %s\n", screenshot.c_str());
  }
  return won || lost ? 0 : 1;
}

}  // namespace mf::app
