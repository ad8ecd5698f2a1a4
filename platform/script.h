#pragma once
// The script runner of the automation interface: one command a line, `#` starts a comment.
//
//   step N | wait S | down X Y | move X Y | up X Y | tap X Y | click NAME | key K | hold K |
//   release K | axis NAME V | input EVENT [; EVENT ...] | dump | prefs | screenshot FILE | quit
//   (+ commands scenes add)
//
// `input` feeds several events to one frame and runs it (recordings write it): each event is
// `down X Y`, `move X Y`, `up X Y`, `hold K`, `release K`, `button-down B`, `button-up B` (mouse
// buttons 1 and 2) or `wheel STEPS`.
//
// Screen coordinates are reference pixels of the 1080 x 1920 portrait screen, origin top left.
// Output goes to a line sink as JSON objects: {"log":..,"t":..}, {"dump":{..}}, {"prefs":{..}},
// {"error":..}.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/automation.h"
#include "platform/transform.h"

namespace mf {

class Engine;

namespace Automation {
// A scene's own command (the game scene adds `drag A B`). Returns an error text, or nothing when
// it worked. It may run frames (Engine::current().frame()).
using Command = std::function<std::optional<std::string>(const std::vector<std::string>& args)>;
void add_command(std::string name, Command command);
void remove_command(std::string_view name);
}  // namespace Automation

class ScriptRunner {
 public:
  enum class Status { Ok, RuntimeError, SyntaxError, Quit };
  using Output = std::function<void(const Json& line)>;
  // Takes screenshots (the app decides how: the window, or an offscreen renderer made on demand).
  using Screenshot = std::function<std::optional<std::string>(const std::string& file)>;

  ScriptRunner(Engine& engine, Output output, Screenshot screenshot = {});
  ~ScriptRunner();
  ScriptRunner(const ScriptRunner&) = delete;
  ScriptRunner& operator=(const ScriptRunner&) = delete;

  // Runs one line. Syntax errors (unknown command, bad number, wrong arguments) name the line.
  Status run_line(std::string_view line, int line_number);
  // Off by default: input right after a scene load waits one frame for the scene to show. A
  // replay turns that off, as its recording holds every frame the run took, those included.
  void set_exact_frames(bool exact) { exact_frames_ = exact; }
  int runtime_errors() const { return runtime_errors_; }

  // Taps a point, as `tap` does: down this frame, up the next (runs two frames).
  void tap(Vec2 reference_point);

 private:
  Status fail(int line_number, const std::string& what, Status kind);
  Engine& engine_;
  Output output_;
  Screenshot screenshot_;
  int log_sink_ = 0;
  int runtime_errors_ = 0;
  bool exact_frames_ = false;
};

}  // namespace mf
