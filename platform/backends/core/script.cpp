#include "platform/script.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <sstream>

#include "platform/backends/core/engine_state.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/screen.h"
#include "platform/time.h"
#include "platform/ui.h"

namespace mf {

namespace {

std::map<std::string, Automation::Command, std::less<>>& commands() {
  static std::map<std::string, Automation::Command, std::less<>> table;
  return table;
}

std::vector<std::string> split(std::string_view line) {
  std::vector<std::string> out;
  std::istringstream in{std::string(line)};
  std::string word;
  while (in >> word) out.push_back(word);
  return out;
}

// A finite number: from_chars also reads "inf" and "nan", which no command can use (a wait that
// never ends, a position nowhere).
std::optional<double> number(const std::string& s) {
  double v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

// A number for the input, which keeps floats: one beyond a float's range has no float to become.
std::optional<float> single(const std::string& s) {
  auto v = number(s);
  if (!v || std::abs(*v) > std::numeric_limits<float>::max()) return std::nullopt;
  return static_cast<float>(*v);
}

// A wait longer than this is a mistake in the script, not a run anyone means to sit through.
constexpr double kLongestWait = 86400.0;  // seconds: a day of game time

// A script that names a key or an axis the game never reads would otherwise pass and test nothing.
std::optional<std::string> unknown_key(const std::string& k) {
  if (Input::is_key_name(k)) return std::nullopt;
  return "unknown key '" + k + "' (keys: " + Input::key_names_text() + ")";
}

std::optional<std::string> unknown_axis(const std::string& name) {
  if (Input::is_axis_name(name)) return std::nullopt;
  return "unknown axis '" + name + "' (axes: " + Input::axis_names() + ")";
}

std::optional<int> integer(const std::string& s) {
  int v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

}  // namespace

namespace Automation {
void add_command(std::string name, Command command) { commands()[std::move(name)] = std::move(command); }
void remove_command(std::string_view name) {
  auto& t = commands();
  if (auto it = t.find(name); it != t.end()) t.erase(it);
}
}  // namespace Automation

ScriptRunner::ScriptRunner(Engine& engine, Output output, Screenshot screenshot)
    : engine_(engine), output_(std::move(output)), screenshot_(std::move(screenshot)) {
  log_sink_ = Debug::add_sink([this](std::string_view line, double t) {
    Json j;
    j["log"] = std::string(line);
    j["t"] = t;
    output_(j);
  });
}

ScriptRunner::~ScriptRunner() { Debug::remove_sink(log_sink_); }

ScriptRunner::Status ScriptRunner::fail(int line_number, const std::string& what, Status kind) {
  Json j;
  j["error"] = "line " + std::to_string(line_number) + ": " + what;
  output_(j);
  if (kind == Status::RuntimeError) ++runtime_errors_;
  return kind;
}

void ScriptRunner::tap(Vec2 reference_point) {
  Vec2 p = Screen::reference_to_screen(reference_point);
  InputFeed::pointer_move(p);
  InputFeed::pointer_press(p);
  engine_.frame();
  InputFeed::pointer_release(p);
  engine_.frame();
}

ScriptRunner::Status ScriptRunner::run_line(std::string_view raw, int n) {
  if (auto hash = raw.find('#'); hash != std::string_view::npos) raw = raw.substr(0, hash);
  std::vector<std::string> w = split(raw);
  if (w.empty()) return Status::Ok;
  const std::string& cmd = w[0];
  auto args = [&](std::size_t count) { return w.size() == count + 1; };
  auto syntax = [&](const std::string& what) { return fail(n, what, Status::SyntaxError); };
  auto usage = [&](const char* form) { return syntax("usage: " + std::string(form)); };
  // A player's first touch comes after the first frame: input that starts a script (or comes
  // right after a scene load) must not press a screen whose components have not started. Called
  // once a line is known to be well formed, so a refused line runs no frame.
  auto settle = [&] {
    if (!exact_frames_ && !engine_.scene_shown()) engine_.frame();
  };

  if (cmd == "step") {
    if (!args(1)) return usage("step N");
    auto v = integer(w[1]);
    if (!v || *v < 0) return syntax("bad frame count '" + w[1] + "'");
    engine_.run_frames(*v);
    return Status::Ok;
  }
  if (cmd == "wait") {
    if (!args(1)) return usage("wait S");
    auto v = number(w[1]);
    if (!v || *v < 0) return syntax("bad number of seconds '" + w[1] + "'");
    if (*v > kLongestWait)
      return syntax("bad number of seconds '" + w[1] + "': at most " + std::to_string(static_cast<int>(kLongestWait)));
    if (*v > 0) engine_.run_seconds(*v);
    return Status::Ok;
  }
  if (cmd == "down" || cmd == "move" || cmd == "up" || cmd == "tap") {
    if (!args(2)) return usage((cmd + " X Y").c_str());
    auto x = single(w[1]), y = single(w[2]);
    if (!x || !y) return syntax("bad coordinates '" + w[1] + " " + w[2] + "'");
    settle();
    Vec2 ref{*x, *y};
    Vec2 p = Screen::reference_to_screen(ref);
    if (cmd == "tap") {
      tap(ref);
      return Status::Ok;
    }
    if (cmd == "down") {
      InputFeed::pointer_move(p);
      InputFeed::pointer_press(p);
    } else if (cmd == "move") {
      InputFeed::pointer_move(p);
    } else {
      InputFeed::pointer_release(p);
    }
    engine_.frame();
    return Status::Ok;
  }
  if (cmd == "input") {
    // Several events in one frame, as a recording writes them: `input down X Y ; hold K ; ...`.
    std::vector<std::vector<std::string>> events(1);
    for (std::size_t i = 1; i < w.size(); ++i) {
      if (w[i] == ";") events.emplace_back();
      else events.back().push_back(w[i]);
    }
    std::vector<std::function<void()>> feed;
    for (auto& e : events) {
      auto bad = [&] { return syntax("bad input event '" + (e.empty() ? std::string() : e[0]) + "'"); };
      if (e.empty()) return usage("input EVENT [; EVENT ...]");
      const std::string& what = e[0];
      if ((what == "down" || what == "move" || what == "up") && e.size() == 3) {
        auto x = single(e[1]), y = single(e[2]);
        if (!x || !y) return bad();
        Vec2 p = Screen::reference_to_screen({*x, *y});
        if (what == "down") feed.push_back([p] { InputFeed::pointer_press(p); });
        else if (what == "move") feed.push_back([p] { InputFeed::pointer_move(p); });
        else feed.push_back([p] { InputFeed::pointer_release(p); });
      } else if ((what == "hold" || what == "release") && e.size() == 2) {
        std::string k = e[1];
        if (auto err = unknown_key(k)) return syntax(*err);
        if (what == "hold") feed.push_back([k] { InputFeed::key_press(k); });
        else feed.push_back([k] { InputFeed::key_release(k); });
      } else if ((what == "button-down" || what == "button-up") && e.size() == 2) {
        auto b = integer(e[1]);
        if (!b || *b < 0 || *b > 2) return bad();
        int button = *b;
        if (what == "button-down") feed.push_back([button] { InputFeed::mouse_press(button); });
        else feed.push_back([button] { InputFeed::mouse_release(button); });
      } else if (what == "wheel" && e.size() == 2) {
        auto v = single(e[1]);
        if (!v) return bad();
        float steps = *v;
        feed.push_back([steps] { InputFeed::wheel(steps); });
      } else {
        return bad();
      }
    }
    for (auto& f : feed) f();
    engine_.frame();
    return Status::Ok;
  }
  if (cmd == "click") {
    if (!args(1)) return usage("click NAME");
    settle();
    std::string why;
    std::optional<Vec2> centre = engine_.ui().clickable_centre(w[1], &why);
    if (!centre) return fail(n, why, Status::RuntimeError);
    tap(*centre);
    return Status::Ok;
  }
  if (cmd == "key" || cmd == "hold" || cmd == "release") {
    if (!args(1)) return usage((cmd + " K").c_str());
    if (auto err = unknown_key(w[1])) return syntax(*err);
    settle();
    if (cmd == "release") {
      InputFeed::key_release(w[1]);
      engine_.frame();
    } else {
      InputFeed::key_press(w[1]);
      engine_.frame();
      if (cmd == "key") {
        InputFeed::key_release(w[1]);
        engine_.frame();
      }
    }
    return Status::Ok;
  }
  if (cmd == "axis") {
    // Axis names may hold spaces ("Mouse ScrollWheel"): the value is the last word.
    if (w.size() < 3) return usage("axis NAME V");
    auto v = single(w.back());
    if (!v) return syntax("bad axis value '" + w.back() + "'");
    std::string name = w[1];
    for (std::size_t i = 2; i + 1 < w.size(); ++i) name += " " + w[i];
    if (auto err = unknown_axis(name)) return syntax(*err);
    // The keys and a stick give these two no more than a full tilt; a bigger value spins the
    // robot demo's robot out of the world.
    if ((name == "Horizontal" || name == "Vertical") && std::abs(*v) > 1.0f)
      return syntax("bad axis value '" + w.back() + "': " + name + " reads -1 to 1");
    InputFeed::set_axis(name, *v);
    return Status::Ok;
  }
  if (cmd == "dump") {
    if (!args(0)) return usage("dump");
    Json j;
    j["dump"] = Automation::dump();
    output_(j);
    return Status::Ok;
  }
  if (cmd == "prefs") {
    if (!args(0)) return usage("prefs");
    Json p = Json::object();
    for (auto& [key, value] : engine_.prefs().all()) p[key] = value;
    Json j;
    j["prefs"] = p;
    output_(j);
    return Status::Ok;
  }
  if (cmd == "screenshot") {
    if (!args(1)) return usage("screenshot FILE");
    if (!screenshot_) return fail(n, "screenshots need a renderer", Status::RuntimeError);
    if (auto err = screenshot_(w[1])) return fail(n, *err, Status::RuntimeError);
    return Status::Ok;
  }
  if (cmd == "quit") {
    if (!args(0)) return usage("quit");
    return Status::Quit;
  }
  auto& table = commands();
  if (auto it = table.find(cmd); it != table.end()) {
    auto command = it->second;  // the command may remove itself
    settle();
    if (auto err = command(std::vector<std::string>(w.begin() + 1, w.end()))) {
      // A command reports misuse with a leading "usage:"; that is a syntax error like the others.
      bool misuse = err->rfind("usage:", 0) == 0;
      return fail(n, *err, misuse ? Status::SyntaxError : Status::RuntimeError);
    }
    return Status::Ok;
  }
  return syntax("unknown command '" + cmd + "'");
}

}  // namespace mf
