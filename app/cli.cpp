#include "app/cli.h"

#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include "app/autoplay.h"
#include "app/balance.h"
#include "app/frame_limiter.h"
#include "app/options.h"
#include "app/recording.h"
#include "app/save_transfer.h"
#include "app/startup.h"
#include "platform/ads.h"
#include "platform/app.h"
#include "platform/audio.h"
#include "platform/data_lock.h"
#include "platform/engine.h"
#include "platform/haptics.h"
#include "platform/log.h"
#include "platform/notice.h"
#include "platform/prefs.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/script.h"
#include "platform/wall_clock.h"
#include "platform/window.h"
#include "scenes/scenes.h"

namespace mf::app {

namespace {

constexpr long kScreenshotFrame = 30;  // frames drawn before --screenshot is taken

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

// A failure the run must say: one line on stderr for the person at the terminal, and one
// {"error": ...} line on stdout for whatever reads the output (plain text for the bot's story).
class Problems {
 public:
  explicit Problems(bool plain_stdout) : plain_stdout_(plain_stdout) {}
  void report(const std::string& what) const {
    std::fprintf(stderr, "mergefight: %s\n", what.c_str());
    Json j;
    j["error"] = what;
    if (plain_stdout_) print_plain_log(j);
    else print_json(j);
  }

 private:
  bool plain_stdout_;
};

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
      if (!engine_.renderer()) return "no renderer for screenshots: the GL context lacks what it needs";
    }
    std::string error;
    if (!engine_.renderer()->screenshot(file, &error)) return error;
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

// Runs script lines from `in` (named `source` in messages). A recording notes the run's dumps
// where they come; a replay acts on the recording's `#!` lines as it meets them.
int run_lines(ScriptRunner& runner, std::istream& in, const std::string& source, Window* window,
              const Problems& problems, Recorder* recorder, bool replaying) {
  std::string line;
  int n = 0;
  while (!App::stop_signal() && std::getline(in, line)) {
    ++n;
    if (window && !window->pump_events()) break;
    if (replaying && replay_directive(line)) continue;
    if (recorder && command_of(line) == "dump") recorder->dump_here();
    auto status = runner.run_line(line, n);
    if (status == ScriptRunner::Status::SyntaxError) return 2;
    if (status == ScriptRunner::Status::Quit || App::quit_requested()) break;
  }
  if (in.bad() && !App::stop_signal()) {
    problems.report("cannot read the script " + source + ": " + std::strerror(errno));
    return 1;
  }
  return runner.runtime_errors() > 0 ? 1 : 0;
}

int run_script(ScriptRunner& runner, const Options& o, Window* window, const Problems& problems, Recorder* recorder) {
  std::ifstream file;
  std::istream* in = &std::cin;
  if (o.script != "-") {
    file.open(o.script);
    if (!file) {
      problems.report("cannot read the script " + o.script);
      return 2;
    }
    in = &file;
  }
  return run_lines(runner, *in, o.script, window, problems, recorder, false);
}

// A replay's last dump against the recorded one: the first field that differs, or nothing.
std::optional<std::string> dump_difference(const Json& expected, const Json& actual) {
  auto text = [](const Json& j) { return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); };
  if (text(expected) == text(actual)) return std::nullopt;
  if (actual.is_null()) return std::string("the replay printed no dump");
  for (auto& [key, value] : expected.items()) {
    if (!actual.contains(key)) return "field '" + key + "' is missing";
    if (text(value) != text(actual[key]))
      return "field '" + key + "' differs: recorded " + text(value) + ", replayed " + text(actual[key]);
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
  install_player_devices(engine);
}

// SIGTERM and SIGINT end the run after the frame in progress, through the normal exit path, so
// the store is closed cleanly. No SA_RESTART: a script read from a pipe stops waiting.
void on_stop_signal(int number) { App::request_stop(number); }

void install_stop_signals() {
  struct sigaction action {};
  action.sa_handler = on_stop_signal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

// Whatever the store ran into while opening: said on the terminal and to scripts, and shown to
// the player once the first scene is up.
std::vector<std::string> report_store(const Prefs& prefs, const Problems& problems) {
  const Prefs::Opening& opened = prefs.opening();
  std::vector<std::string> notices;
  if (!opened.moved_aside.empty()) {
    std::string outcome = opened.restored ? "restored the last backup" : "started a new game";
    problems.report("the save " + prefs.file().string() + " was damaged (" + opened.damage +
                    "); a copy was kept at " + opened.moved_aside.string() + "; " + outcome);
    notices.push_back("Your save was damaged; a copy was kept at " + opened.moved_aside.string() + ". " +
                      (opened.restored ? "Your progress was restored from the last backup."
                                       : "A new game starts."));
  }
  if (opened.in_memory) {
    problems.report(opened.cause + "; progress is kept in memory and will not be saved");
    notices.push_back("Your progress cannot be saved on this device; it will be lost when the game closes.");
  } else if (opened.read_only || !prefs.writable()) {
    problems.report(prefs.last_error() + "; progress will not be saved");
    notices.push_back("Your save cannot be written; new progress will be lost when the game closes.");
  }
  return notices;
}

bool offscreen_asked() {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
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
  install_stop_signals();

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

  const std::filesystem::path data_dir = o.data_dir.empty() ? App::default_data_dir() : o.data_dir;
  std::unique_ptr<DataFolderLock> lock;
  if (!data_dir.empty()) {
    DataFolderLock::Failure failure = DataFolderLock::Failure::None;
    lock = DataFolderLock::acquire(data_dir, &error, &failure);
    if (failure == DataFolderLock::Failure::Held) {
      std::fprintf(stderr, "mergefight: %s\n", error.c_str());
      return 1;
    }
    // A folder that cannot hold a lock cannot hold a store either; the store says so itself.
  }
  if (!o.export_save.empty()) return export_save(data_dir, o.export_save);
  if (!o.import_save.empty()) return import_save(data_dir, o.import_save);

  const bool windowed = !o.headless;
  if (windowed && !Window::display_available() && !offscreen_asked()) {
    std::fprintf(stderr,
                 "mergefight: no display found (DISPLAY and WAYLAND_DISPLAY are unset); "
                 "add --headless to run without a window\n");
    return 1;
  }
  if (!o.script.empty() && o.script != "-" && std::filesystem::is_directory(o.script)) {
    std::fprintf(stderr, "mergefight: --script: %s is a folder, not a script file\n", o.script.c_str());
    return 2;
  }

  EngineConfig config;
  config.data_dir = data_dir;
  config.seed = run_seed(o);
  config.offline = o.offline;
  config.wall_clock_start = o.clock;
  const bool recording_run = !o.record.empty();
  if (windowed) {
    config.attended = true;
    // A recorded window runs on whole frames of 1/60 s, paced at 60 a second below, so that its
    // replay takes the same steps.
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
  apply_ad_options(o);

  std::unique_ptr<Window> window;
  if (windowed) {
    window = Window::open({.width = o.window_width, .height = o.window_height}, &error);
    if (!window) {
      std::fprintf(stderr, "mergefight: cannot open a window (%s); try --headless\n", error.c_str());
      return 1;
    }
    engine.set_renderer(window->create_renderer());
    window->install_url_handler();
  }
  install_sound_and_haptics(engine, windowed);

  scenes::register_all_scenes();
  Screens screens(engine, window.get(), o.window_width, o.window_height);
  const Problems problems(o.autoplay);
  // Log lines: every one as JSON on stdout when scripted; on stderr otherwise, the debug chatter
  // only with --verbose.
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
    stderr_sink = Debug::add_terminal_sink(o.verbose);
  }
  std::vector<std::string> notices = report_store(engine.prefs(), problems);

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

  if (!load_first_scene(engine, o.scene)) return 2;
  for (const std::string& text : notices) show_notice(text);

  int code = 0;
  long frames = 0;
  bool shot = o.screenshot.empty();
  auto screenshot_now = [&] {
    shot = true;
    if (auto err = screens.take(o.screenshot)) {
      problems.report(*err);
      if (code == 0) code = 1;
    }
  };
  auto maybe_screenshot = [&] {
    if (!shot && frames >= kScreenshotFrame) screenshot_now();
  };
  auto last_frame = [&] { return o.frames && frames >= *o.frames; };
  if (o.autoplay) {
    code = autoplay(engine, *runner, o.screenshot, [&](const std::string& f) { return screens.take(f); });
  } else if (recording) {
    std::string body;
    for (auto& line : recording->body) body += line + "\n";
    std::istringstream in(body);
    runner->set_exact_frames(true);
    code = run_lines(*runner, in, o.replay, nullptr, problems, nullptr, true);
    if (code == 0 && recording->expected_dump) {
      if (auto diff = dump_difference(*recording->expected_dump, last_dump)) {
        problems.report("the replay differs from the recording: " + *diff);
        code = 1;
      }
    }
  } else if (runner) {
    code = run_script(*runner, o, window.get(), problems, recorder.get());
  } else if (windowed) {
    FrameLimiter limiter(frame_cap(recording_run ? 60 : o.fps.value_or(0), window->refresh_rate()));
    while (!last_frame() && window->pump_events() && !App::quit_requested()) {
      engine.frame();
      ++frames;
      maybe_screenshot();
      std::this_thread::sleep_until(limiter.after_frame(FrameLimiter::Clock::now()));
    }
  } else {
    while (!App::quit_requested() && !last_frame()) {
      engine.frame();
      ++frames;
      maybe_screenshot();
    }
  }
  if (recorder) recorder->finish(Automation::dump());
  // A run shorter than the usual wait still leaves its picture, of its last frame.
  if (!shot && !o.autoplay) screenshot_now();
  if (int sig = App::stop_signal(); sig > 0) {
    std::fprintf(stderr, "mergefight: stopped by %s; progress is saved\n", sig == SIGINT ? "SIGINT" : "SIGTERM");
    code = 128 + sig;
  }
  if (stderr_sink) Debug::remove_sink(stderr_sink);
  return code;
}

}  // namespace mf::app
