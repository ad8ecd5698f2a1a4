#pragma once
// The debug log. Lines go to every sink (stderr in the window build, JSON lines in scripted
// runs, captured lists in tests).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace mf::Debug {
using Sink = std::function<void(std::string_view line, double game_time)>;
using SinkId = int;

void log(std::string_view line);
void warning(std::string_view line);  // logged with a "warning: " prefix
void error(std::string_view line);    // logged with an "error: " prefix
// A line written again and again while a fight runs (each shot's victim): scripts and tests get
// it like any other, the terminal leaves it out even with --verbose, where it would bury the rest.
void detail(std::string_view line);
SinkId add_sink(Sink sink);
void remove_sink(SinkId id);
// A sink that prints to standard error, one line each: only warnings and errors, or every line
// but the detail ones when `verbose` (a player's terminal stays readable; --verbose shows the
// debug log).
SinkId add_terminal_sink(bool verbose);
// True for lines logged by warning() or error().
bool is_problem(std::string_view line);

// Collects every line logged while it lives; for tests and tools.
class Capture {
 public:
  Capture();
  ~Capture();
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;
  const std::vector<std::string>& lines() const { return lines_; }
  int count(std::string_view line) const;  // exact matches
  bool contains(std::string_view line) const { return count(line) > 0; }
  void clear() { lines_.clear(); }

 private:
  SinkId id_;
  std::vector<std::string> lines_;
};
}  // namespace mf::Debug
