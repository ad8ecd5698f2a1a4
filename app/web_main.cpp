// The page's entry: the same game as the desktop window, run by the browser's frame loop.
//
// Arguments come from the page's address (`index.html?scene=1&offline`), a script from
// `?script=step 60;dump` or from JavaScript (`Module.mergefight.command("dump")`); every JSON line
// goes to the page's console, as the desktop binary prints them on stdout.
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <emscripten.h>

#include "app/options.h"
#include "app/startup.h"
#include "platform/ads.h"
#include "platform/app.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/haptics.h"
#include "platform/log.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/script.h"
#include "platform/ui.h"
#include "platform/browser.h"
#include "platform/window.h"
#include "scenes/consent/consent_scene.h"
#include "scenes/scenes.h"

namespace mf::app {
namespace {

constexpr const char* kSaveFolder = "/saves";  // the page starts reading it early (web/index.html)

std::string json_line(const Json& j) { return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); }

// Everything the frame loop uses: it outlives main().
struct Game {
  Options options;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<Window> window;
  std::optional<ScriptRunner> runner;
  std::vector<std::string> script;
  std::size_t next_line = 0;
  // Lines printed while a JavaScript call runs, handed back to the caller as well.
  std::string* capture = nullptr;

  void print(const Json& j) {
    const std::string line = json_line(j);
    web::console_line(line);
    if (capture) *capture += line + "\n";
  }

  // The consent screen makes no sound, and a first visit's audio context takes the browser a
  // tenth of a second or more: the page then opens sound and the vibrator after its first frame.
  bool devices_wait = false;
  void open_waiting_devices() {
    if (!devices_wait) return;
    devices_wait = false;
    install_player_devices(*engine);
    web::mark("audio open");
  }

  bool frame() {
    web::fit_canvas();
    if (!window->pump_events() || App::quit_requested()) return false;
    if (drawn) open_waiting_devices();
    if (next_line < script.size()) {
      // A scripted run moves only by its commands, one line a frame so the page stays live.
      const auto status = runner->run_line(script[next_line], static_cast<int>(next_line) + 1);
      ++next_line;
      if (status == ScriptRunner::Status::Quit || status == ScriptRunner::Status::SyntaxError) script.clear();
      return true;
    }
    const double started = emscripten_get_now();
    engine->frame();
    EM_ASM({ if (Module.frameTimes) Module.frameTimes.push($0); }, emscripten_get_now() - started);
    if (!drawn) {
      drawn = true;
      EM_ASM({ Module.firstFrameAt = performance.now(); });
    }
    return true;
  }
  bool drawn = false;
};

Game* game = nullptr;

void start(bool saves_ok) {
  Game& g = *game;
  const Options& o = g.options;
  if (!saves_ok) std::fprintf(stderr, "mergefight: no IndexedDB; this page's progress is not kept\n");
  EngineConfig config;
  config.data_dir = o.data_dir.empty() ? kSaveFolder : o.data_dir;
  config.seed = run_seed(o);
  // With no network the page plays as `--offline` does: no ads.
  config.offline = o.offline || !web::browser_online();
  config.fixed_frame_time = 0;
  g.engine = std::make_unique<Engine>(config);
  web::mark("engine made");
  apply_ad_options(o);

  std::string error;
  g.window = Window::open({.width = o.window_width, .height = o.window_height}, &error);
  if (!g.window) {
    std::fprintf(stderr, "mergefight: no WebGL2 canvas (%s)\n", error.c_str());
    return;
  }
  web::mark("window open");
  g.engine->set_renderer(g.window->create_renderer());
  web::mark("renderer made");
  g.script = web::page_script();
  g.devices_wait = g.script.empty() && o.scene == kConsentSceneIndex;
  if (!g.devices_wait) {
    install_player_devices(*g.engine);
    web::mark("audio open");
  }
  App::set_url_handler([](const std::string& url) { return web::open_in_browser(url); });

  scenes::register_all_scenes();
  g.runner.emplace(*g.engine, [](const Json& j) { game->print(j); },
                   [](const std::string& file) -> std::optional<std::string> {
                     if (!game->engine->renderer()->screenshot(file)) return "could not write screenshot " + file;
                     return std::nullopt;
                   });
  if (!load_first_scene(*g.engine, o.scene)) return;
  web::mark("scene loaded");
  web::run_main_loop([] { return game->frame(); });
}

}  // namespace
}  // namespace mf::app

// JavaScript: runs one script line now and returns the JSON lines it printed.
extern "C" EMSCRIPTEN_KEEPALIVE const char* mf_web_command(const char* line) {
  static std::string out;
  out.clear();
  auto* g = mf::app::game;
  if (!g || !g->runner) return "{\"error\":\"the game has not started\"}\n";
  g->open_waiting_devices();  // a command may leave the consent screen at once
  g->capture = &out;
  g->runner->run_line(line, 0);
  g->capture = nullptr;
  return out.c_str();
}

// JavaScript: where the visible button named `name` is, in canvas pixels ("x y"), or "" if none.
extern "C" EMSCRIPTEN_KEEPALIVE const char* mf_web_locate(const char* name) {
  static std::string out;
  out.clear();
  auto* g = mf::app::game;
  if (!g || !g->engine) return "";
  if (auto centre = g->engine->ui().clickable_centre(name)) {
    const mf::Vec2 p = mf::Screen::reference_to_screen(*centre);
    out = std::to_string(p.x) + " " + std::to_string(p.y);
  }
  return out.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE void mf_web_resume_audio() { mf::web::resume_audio(); }

// JavaScript: true once no save is waiting to be written to IndexedDB.
extern "C" EMSCRIPTEN_KEEPALIVE int mf_web_saves_settled() { return mf::web::saves_pending() ? 0 : 1; }

int main() {
  std::vector<std::string> words = mf::web::page_arguments();
  std::vector<char*> argv;
  static std::string program = "mergefight";
  argv.push_back(program.data());
  for (auto& w : words) argv.push_back(w.data());
  std::string error;
  auto parsed = mf::app::parse_options(static_cast<int>(argv.size()), argv.data(), error);
  if (!parsed) {
    std::fprintf(stderr, "mergefight: %s\n", error.c_str());
    return 2;
  }
  mf::app::game = new mf::app::Game();
  mf::app::game->options = *parsed;
  mf::web::mount_saves(mf::app::kSaveFolder, mf::app::start);
  return 0;
}
