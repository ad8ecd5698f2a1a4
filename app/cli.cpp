#include "app/cli.h"

#include "app/autoplay.h"
#include "app/balance.h"

#include <cstdio>
#include <fstream>
#include <iostream>

#include "app/options.h"
#include "platform/ads.h"
#include "platform/app.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/haptics.h"
#include "platform/log.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/script.h"
#include "platform/window.h"
#include "scenes/scenes.h"

namespace mf::app {

namespace {

void print_json(const Json& j) {
  std::string line = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

// The bot's run reads as a story: the game's own chatter stays out, its warnings and errors stay in.
void print_plain_log(const Json& j) {
  std::string text;
  if (j.contains("log")) {
    text = j["log"].get<std::string>();
    if (!text.starts_with("error") && !text.starts_with("warning")) return;
  } else if (j.contains("error")) {
    text = "error: " + j["error"].get<std::string>();
  } else {
    return;
  }
  std::printf("  %s\n", text.c_str());
  std::fflush(stdout);
}

void print_error(const std::string& what) {
  Json j;
  j["error"] = what;
  print_json(j);
}

// Draws through the window, or through an offscreen surface made at the first screenshot of a
// headless run.
class Screens {
 public:
  Screens(Engine& engine, Window* window) : engine_(engine), window_(window) {}

  std::optional<std::string> take(const std::string& file) {
    if (!engine_.renderer()) {
      std::string err;
      offscreen_ = Window::open({.width = 540, .height = 960, .offscreen = true}, &err);
      if (!offscreen_) return "no renderer for screenshots: " + err;
      // The renderer draws the current state for its first screenshot: no frame is run, so
      // taking a picture never moves the game on.
      engine_.set_renderer(offscreen_->create_renderer());
    }
    if (!engine_.renderer()->screenshot(file)) return "could not write screenshot " + file;
    return std::nullopt;
  }

 private:
  Engine& engine_;
  Window* window_;
  std::unique_ptr<Window> offscreen_;
};

int run_script(Engine& engine, ScriptRunner& runner, const Options& o, Window* window) {
  std::ifstream file;
  std::istream* in = &std::cin;
  if (o.script != "-") {
    file.open(o.script);
    if (!file) {
      print_error("cannot read script " + o.script);
      return 2;
    }
    in = &file;
  }
  std::string line;
  int n = 0;
  while (std::getline(*in, line)) {
    ++n;
    if (window && !window->pump_events()) break;
    auto status = runner.run_line(line, n);
    if (status == ScriptRunner::Status::SyntaxError) return 2;
    if (status == ScriptRunner::Status::Quit || App::quit_requested()) break;
  }
  (void)engine;
  return runner.runtime_errors() > 0 ? 1 : 0;
}

// Sound and a real vibrator only in the window; headless runs stay silent and record the pulses.
void install_sound_and_haptics(Engine& engine, bool windowed) {
  if (!windowed) {
    engine.set_haptics(std::make_unique<SandboxVibrator>());
    return;
  }
  std::string why;
  if (auto audio = open_openal_audio(&why)) engine.set_audio(std::move(audio));
  else std::fprintf(stderr, "mergefight: %s; playing without sound\n", why.c_str());
  engine.set_haptics(open_sdl_haptics());
}

}  // namespace

int run(int argc, char** argv) {
  std::string error;
  auto parsed = parse_options(argc, argv, error);
  if (!parsed) {
    std::fprintf(stderr, "mergefight: %s\n", error.c_str());
    return 2;
  }
  Options o = *parsed;
  if (o.help) {
    std::fputs(usage(), stdout);
    return 0;
  }
  BalanceOptions balance_options{
      .runs = o.runs, .seed = o.seed.value_or(1), .policy = policy_from_name(o.policy).value_or(BotPolicy::merge)};
  if (!o.check_levels.empty()) return check_levels(o.check_levels, balance_options);
  if (o.balance) return balance(balance_options);

  EngineConfig config;
  config.data_dir = o.data_dir.empty() ? App::default_data_dir() : o.data_dir;
  config.seed = o.seed ? *o.seed : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  config.offline = o.offline;
  bool windowed = !o.headless;
  if (windowed) config.fixed_frame_time = 0;  // real time in the window
  Engine engine(config);
  ads::SandboxOverrides ad_overrides;
  if (o.ads_fill) ad_overrides.fill_rate = static_cast<float>(*o.ads_fill);
  if (o.ads_latency) ad_overrides.latency_seconds = static_cast<float>(*o.ads_latency);
  ads::set_sandbox_overrides(ad_overrides);

  std::unique_ptr<Window> window;
  if (windowed) {
    window = Window::open({.width = o.window_width, .height = o.window_height}, &error);
    if (!window) {
      std::fprintf(stderr, "mergefight: cannot open a window (%s); try --headless\n", error.c_str());
      return 1;
    }
    engine.set_renderer(window->create_renderer());
  }
  install_sound_and_haptics(engine, windowed);

  scenes::register_all_scenes();
  Screens screens(engine, window.get());
  // Log lines: JSON on stdout when scripted, plain on stderr otherwise.
  std::optional<ScriptRunner> runner;
  Debug::SinkId stderr_sink = 0;
  if (o.autoplay) {
    runner.emplace(engine, print_plain_log, [&](const std::string& f) { return screens.take(f); });
  } else if (!o.script.empty()) {
    runner.emplace(engine, print_json, [&](const std::string& f) { return screens.take(f); });
  } else {
    stderr_sink = Debug::add_sink([](std::string_view line, double) {
      std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    });
  }

  engine.load_scene_now(o.scene);
  if (SceneManager::active_build_index() != o.scene) {
    std::fprintf(stderr, "mergefight: no scene with build index %d\n", o.scene);
    return 2;
  }

  int code = 0;
  long frames = 0;
  bool shot = o.screenshot.empty();
  auto maybe_screenshot = [&] {
    if (!shot && frames >= 30) {
      shot = true;
      if (auto err = screens.take(o.screenshot)) print_error(*err);
    }
  };
  if (o.autoplay) {
    code = autoplay(engine, *runner, o.screenshot, [&](const std::string& f) { return screens.take(f); });
  } else if (runner) {
    code = run_script(engine, *runner, o, window.get());
    if (!shot) screens.take(o.screenshot);
  } else if (windowed) {
    while (window->pump_events() && !App::quit_requested()) {
      engine.frame();
      ++frames;
      maybe_screenshot();
    }
  } else {
    while (!App::quit_requested() && (!o.frames || frames < *o.frames)) {
      engine.frame();
      ++frames;
      maybe_screenshot();
    }
  }
  if (stderr_sink) Debug::remove_sink(stderr_sink);
  return code;
}

}  // namespace mf::app
