#include "app/cli.h"

#include "app/autoplay.h"
#include "app/balance.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include "app/options.h"
#include "app/recording.h"
#include "platform/ads.h"
#include "platform/app.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/haptics.h"
#include "platform/log.h"
#include "platform/render.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/script.h"
#include "platform/wall_clock.h"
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
  Screens(Engine& engine, Window* window, int width, int height)
      : engine_(engine), window_(window), width_(width), height_(height) {}

  std::optional<std::string> take(const std::string& file) {
    if (!engine_.renderer()) {
      std::string err;
      offscreen_ = Window::open({.width = width_, .height = height_, .offscreen = true}, &err);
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
  int width_, height_;  // of the offscreen surface
  std::unique_ptr<Window> offscreen_;
};

// The first word of a script line, comments dropped.
std::string command_of(const std::string& line) {
  std::istringstream in(line.substr(0, line.find('#')));
  std::string word;
  in >> word;
  return word;
}

int run_script(ScriptRunner& runner, std::istream& in, Window* window, Recorder* recorder, bool replaying) {
  std::string line;
  int n = 0;
  while (std::getline(in, line)) {
    ++n;
    if (window && !window->pump_events()) break;
    if (replaying && replay_directive(line)) continue;
    if (recorder && command_of(line) == "dump") recorder->dump_here();
    auto status = runner.run_line(line, n);
    if (status == ScriptRunner::Status::SyntaxError) return 2;
    if (status == ScriptRunner::Status::Quit || App::quit_requested()) break;
  }
  return runner.runtime_errors() > 0 ? 1 : 0;
}

// A replay's last dump against the recorded one: the first field that differs, or nothing.
std::optional<std::string> dump_difference(const Json& expected, const Json& actual) {
  auto text = [](const Json& j) { return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); };
  if (text(expected) == text(actual)) return std::nullopt;
  if (actual.is_null()) return std::string("the replay printed no dump");
  for (auto& [key, value] : expected.items()) {
    if (!actual.contains(key)) return "field '" + key + "' is missing";
    if (text(value) != text(actual[key])) return "field '" + key + "' differs: recorded " + text(value) + ", replayed " + text(actual[key]);
  }
  return std::string("the replay's dump has fields the recording lacks");
}

// A fresh folder for a replay's store, removed when the replay ends.
class ScratchFolder {
 public:
  ScratchFolder() {
    auto base = std::filesystem::temp_directory_path();
    for (int i = 0;; ++i) {
      path_ = base / ("mergefight-replay-" + std::to_string(::getpid()) + "-" + std::to_string(i));
      if (std::filesystem::create_directory(path_)) break;
    }
  }
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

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
  if (o.balance) return balance({.runs = o.runs, .seed = o.seed.value_or(1)});

  // A replay takes its options from the recording and plays headless on a store of its own.
  std::optional<Recording> recording;
  std::optional<ScratchFolder> scratch;
  if (!o.replay.empty()) {
    recording = read_recording(o.replay, error);
    if (!recording) {
      std::fprintf(stderr, "mergefight: %s\n", error.c_str());
      return 2;
    }
    const RecordingSetup& r = recording->setup;
    o.headless = true;
    o.scene = r.scene;
    o.seed = r.seed;
    o.offline = r.offline;
    o.ads_fill = r.ads_fill;
    o.ads_latency = r.ads_latency;
    o.clock = r.clock;
    scratch.emplace();
    o.data_dir = scratch->path().string();
    o.script = "-";  // the recording's body, below
  }

  EngineConfig config;
  config.data_dir = o.data_dir.empty() ? App::default_data_dir() : o.data_dir;
  config.seed = o.seed ? *o.seed : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  config.offline = o.offline;
  config.wall_clock_start = o.clock;
  bool windowed = !o.headless;
  bool recording_run = !o.record.empty();
  if (windowed) {
    config.attended = true;
    // A recorded window runs on whole frames of 1/60 s, paced below, so that its replay takes
    // the same steps.
    if (!recording_run) config.fixed_frame_time = 0;  // real time in the window
  } else {
    // Headless, the screen takes the window's shape with its short side at the reference width
    // (540x960 gives the 1080 x 1920 reference screen, 1920x1080 a landscape one).
    const float k = Screen::kReferenceWidth / static_cast<float>(std::min(o.window_width, o.window_height));
    config.screen_width = static_cast<float>(o.window_width) * k;
    config.screen_height = static_cast<float>(o.window_height) * k;
  }
  if (recording) {
    config.attended = recording->setup.attended;
    config.screen_width = recording->setup.screen_width;
    config.screen_height = recording->setup.screen_height;
  }
  Engine engine(config);
  if (recording) {
    PlayerPrefs::Transaction transaction;
    for (auto& [key, value] : recording->setup.prefs) PlayerPrefs::set_int(key, value);
  }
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
  Screens screens(engine, window.get(), o.window_width, o.window_height);
  // Log lines: JSON on stdout when scripted, plain on stderr otherwise.
  std::optional<ScriptRunner> runner;
  Debug::SinkId stderr_sink = 0;
  Json last_dump;
  auto print_and_keep = [&](const Json& j) {
    if (j.contains("dump")) last_dump = j["dump"];
    print_json(j);
  };
  if (o.autoplay) {
    runner.emplace(engine, print_plain_log, [&](const std::string& f) { return screens.take(f); });
  } else if (!o.script.empty()) {
    runner.emplace(engine, print_and_keep, [&](const std::string& f) { return screens.take(f); });
  } else {
    stderr_sink = Debug::add_sink([](std::string_view line, double) {
      std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    });
  }

  std::unique_ptr<Recorder> recorder;
  if (recording_run) {
    RecordingSetup setup{.seed = config.seed,
                         .scene = o.scene,
                         .screen_width = Screen::width(),
                         .screen_height = Screen::height(),
                         .clock = WallClock::now(),
                         .ads_fill = o.ads_fill,
                         .ads_latency = o.ads_latency,
                         .offline = o.offline,
                         .attended = config.attended,
                         .prefs = PlayerPrefs::all()};
    recorder = std::make_unique<Recorder>(o.record, setup);
    if (!recorder->ok()) {
      std::fprintf(stderr, "mergefight: cannot write the recording %s\n", o.record.c_str());
      return 2;
    }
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
  } else if (recording) {
    std::string body;
    for (auto& line : recording->body) body += line + "\n";
    std::istringstream in(body);
    code = run_script(*runner, in, nullptr, nullptr, true);
    if (!shot) screens.take(o.screenshot);
    if (code == 0 && recording->expected_dump) {
      if (auto diff = dump_difference(*recording->expected_dump, last_dump)) {
        print_error("the replay differs from the recording: " + *diff);
        code = 1;
      }
    }
  } else if (runner) {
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
    code = run_script(*runner, *in, window.get(), recorder.get(), false);
    if (!shot) screens.take(o.screenshot);
  } else if (windowed) {
    auto next = std::chrono::steady_clock::now();
    while (window->pump_events() && !App::quit_requested() && (!o.frames || frames < *o.frames)) {
      engine.frame();
      ++frames;
      maybe_screenshot();
      if (recording_run) {
        next += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(next);
      }
    }
  } else {
    while (!App::quit_requested() && (!o.frames || frames < *o.frames)) {
      engine.frame();
      ++frames;
      maybe_screenshot();
    }
  }
  if (recorder) recorder->finish(Automation::dump());
  if (stderr_sink) Debug::remove_sink(stderr_sink);
  return code;
}

}  // namespace mf::app
