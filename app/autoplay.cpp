#include "app/autoplay.h"

#include <algorithm>
#include <cstdio>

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

void run_seconds(Engine& engine, double seconds) {
  for (int i = 0; i < seconds * kFramesPerSecond && !App::quit_requested(); ++i) engine.frame();
}

}  // namespace

int autoplay(Engine& engine, ScriptRunner& runner, const std::string& screenshot, const TakeScreenshot& take) {
  if (SceneManager::active_build_index() != kGameScene) engine.load_scene_now(kGameScene);
  run_seconds(engine, 1.0);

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
  for (int frame = 0; frame < kGiveUpAfter * kFramesPerSecond && !App::quit_requested(); ++frame) {
    engine.frame();
    Json state = Automation::dump();
    won = shows(state, "winpanel");
    lost = shows(state, "lose_panel");
    if (won || lost) break;
    if (Time::time() >= next_report) {
      next_report += 5.0;
      std::printf("  t=%5.1fs  yours %zu  enemies %zu  coins earned %d\n", Time::time(), alive(state, "players"),
                  alive(state, "enemies"), state.value("total_coin_in_level", 0));
      std::fflush(stdout);
    }
  }
  run_seconds(engine, 0.5);  // let the panel settle before the picture

  Json end = Automation::dump();
  if (won || lost)
    std::printf("%s Coins now: %d.\n", won ? "You win!" : "You lose.", end.value("coin", 0));
  else
    std::printf("No result after %.0f s of play.\n", kGiveUpAfter);
  if (!screenshot.empty()) {
    if (auto err = take(screenshot))
      std::printf("Screenshot failed: %s\n", err->c_str());
    else
      std::printf("Screenshot of the end of the fight: %s\n", screenshot.c_str());
  }
  return won || lost ? 0 : 1;
}

}  // namespace mf::app
