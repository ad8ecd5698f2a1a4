#pragma once
// `--record FILE` and `--replay FILE`: a run written down as an automation script that plays it
// again, frame for frame.
//
// The file is a script of the automation interface (it also runs with `--script`) whose `#!`
// lines carry what a replay needs besides the input: the seed, the first scene, the screen size,
// the wall clock, the ad options and every key of the store as the run found it. Each frame that
// took input is one command (`down`, `move`, `up`, `hold`, `release`, or `input` for several
// events at once); the frames between are `step N`. The run's `dump`s stay where they were, and
// the file ends with a final `dump` and, as `#! expect`, what that dump printed:
//
//   # mergefight recording: play it again with `mergefight --replay FILE`
//   #! seed 7
//   #! scene 1
//   #! pref coin 40
//   step 31
//   down 270 1560
//   up 270 1560
//   dump
//   #! expect {"scene":1,...}
//   quit
//
// A replay starts a headless run with a fresh store filled from the `#! pref` lines, so the
// player's own saves are never touched.

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/automation.h"
#include "platform/input.h"

namespace mf::app {

// What a run starts from.
struct RecordingSetup {
  std::uint64_t seed = 1;
  int scene = 0;
  float screen_width = 1080, screen_height = 1920;  // pixels
  std::int64_t clock = 0;                            // Unix seconds at the start
  std::optional<double> ads_fill, ads_latency;
  bool offline = false;
  bool attended = false;  // a windowed run: full-screen ads wait for their close button
  std::vector<std::pair<std::string, int>> prefs;
};

// The command that feeds one frame's events and runs that frame; empty for no events. Positions
// are written in reference pixels.
std::string frame_command(const std::vector<InputEvent>& events);

// Writes a recording while the run goes: attach it once the engine exists and before the first
// frame; it watches the input feed until it is finished or destroyed.
class Recorder {
 public:
  // Writes the header. The file is checked with ok().
  Recorder(const std::string& file, const RecordingSetup& setup);
  ~Recorder();
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  bool ok() const { return static_cast<bool>(out_); }
  // A `dump` of the script, at the point of the run where it came.
  void dump_here();
  // The frames up to now, the final dump and its expected text, `quit`.
  void finish(const Json& last_dump);

 private:
  void on_frame(std::int64_t frame, const std::vector<InputEvent>& events);
  void on_axis(std::string_view axis, std::optional<float> value);
  void steps_to(std::int64_t frame);  // writes `step N` so that the file has run `frame` frames
  void line(const std::string& text);

  std::ofstream out_;
  std::int64_t written_ = 0;  // frames the file runs so far
  std::int64_t seen_ = 0;     // frames the run has started so far
  float screen_w_ = 0, screen_h_ = 0;
  bool last_was_dump_ = false;
  bool finished_ = false;
};

// A recording read back: its setup, and its body as script lines (directives included, for
// `replay_directive`).
struct Recording {
  RecordingSetup setup;
  std::vector<std::string> body;
  std::optional<Json> expected_dump;  // the recorded run's last dump
};

// Reads a recording; on error returns nothing and names file, line and problem in `error`.
std::optional<Recording> read_recording(const std::string& file, std::string& error);

// Acts on a `#!` line met in the body (a screen resize). Returns false when `line` is not one.
bool replay_directive(const std::string& line);

}  // namespace mf::app
