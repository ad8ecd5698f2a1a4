/*
 * Writes a run's input as a script and reads such a script back. Recorder puts the starting state
 * in `#!` header lines, then watches InputFeed and turns its callbacks into commands, with `step
 * N` for the frames between. Two counters tie the file to the run: seen_ is the frame the run has
 * reached, written_ the frames the file would play. read_recording splits a file into setup, body
 * and expected dump, and replay_directive acts on `#!` lines left in the body.
 */
#include "app/recording.h"
#include "app/parse_number.h"

#include <charconv>
#include <sstream>

#include "platform/screen.h"

namespace mf::app {

namespace {

constexpr const char* kDirective = "#! ";

// The shortest text that reads back to the same value.
template <class T>
std::string number(T v) {
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
  return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

std::string point(Vec2 screen) {
  Vec2 r = Screen::screen_to_reference(screen);
  return number(r.x) + " " + number(r.y);
}

// One event as a word group of `input` (and, alone, as its own command).
std::string event_words(const InputEvent& e) {
  using K = InputEvent::Kind;
  switch (e.kind) {
    case K::PointerPress: return "down " + point(e.position);
    case K::PointerMove: return "move " + point(e.position);
    case K::PointerRelease: return "up " + point(e.position);
    case K::KeyPress: return "hold " + e.key;
    case K::KeyRelease: return "release " + e.key;
    case K::MousePress: return "button-down " + std::to_string(e.button);
    case K::MouseRelease: return "button-up " + std::to_string(e.button);
    case K::Wheel: return "wheel " + number(e.amount);
  }
  return {};
}

}  // namespace

std::string frame_command(const std::vector<InputEvent>& events) {
  using K = InputEvent::Kind;
  if (events.empty()) return {};
  // `down X Y` moves the pointer there and presses, so a move onto the press point is part of it.
  if (events.size() == 2 && events[0].kind == K::PointerMove && events[1].kind == K::PointerPress &&
      events[0].position == events[1].position)
    return event_words(events[1]);
  if (events.size() == 1) {
    K k = events[0].kind;
    if (k != K::MousePress && k != K::MouseRelease && k != K::Wheel) return event_words(events[0]);
  }
  std::string out = "input";
  // Several events of a frame share one line, since each command runs a frame: a move and a press
  // at different points become `input move 10 20 ; down 30 40`.
  for (std::size_t i = 0; i < events.size(); ++i) out += (i ? " ; " : " ") + event_words(events[i]);
  return out;
}

Recorder::Recorder(const std::string& file, const RecordingSetup& s) : out_(file) {
  if (!out_) return;
  screen_w_ = s.screen_width;
  screen_h_ = s.screen_height;
  out_ << "# mergefight recording: play it again with `mergefight --replay FILE`\n";
  out_ << kDirective << "seed " << s.seed << "\n";
  out_ << kDirective << "scene " << s.scene << "\n";
  out_ << kDirective << "screen " << number(s.screen_width) << " " << number(s.screen_height) << "\n";
  out_ << kDirective << "clock " << s.clock << "\n";
  if (s.ads_fill) out_ << kDirective << "ads-fill " << number(*s.ads_fill) << "\n";
  if (s.ads_latency) out_ << kDirective << "ads-latency " << number(*s.ads_latency) << "\n";
  if (s.offline) out_ << kDirective << "offline\n";
  if (s.attended) out_ << kDirective << "attended\n";
  for (auto& [key, value] : s.prefs) out_ << kDirective << "pref " << key << " " << value << "\n";
  out_.flush();
  // The callbacks hold `this`, so they must be detached before the recorder goes away; finish or
  // the destructor does it.
  InputFeed::watch({
      .on_frame = [this](std::int64_t f, const std::vector<InputEvent>& e) { on_frame(f, e); },
      .on_axis = [this](std::string_view a, std::optional<float> v) { on_axis(a, v); },
  });
}

Recorder::~Recorder() {
  // After finish, the feed may already have another watcher, which must not be detached here.
  if (!finished_) InputFeed::watch({});
}

void Recorder::line(const std::string& text) {
  out_ << text << "\n";
  // finish reads this flag to avoid a second dump; any later line written through here clears it.
  last_was_dump_ = text == "dump";
}

void Recorder::steps_to(std::int64_t frame) {
  // With written_ at 0 and frame at 31 this writes `step 31`. A frame the file already covers
  // writes nothing, and written_ never goes back.
  if (frame > written_) line("step " + std::to_string(frame - written_));
  written_ = std::max(written_, frame);
}

void Recorder::on_frame(std::int64_t frame, const std::vector<InputEvent>& events) {
  seen_ = frame;
  if (Screen::width() != screen_w_ || Screen::height() != screen_h_) {
    // The window was resized before this frame: the layout and the camera change with it.
    steps_to(frame - 1);
    screen_w_ = Screen::width();
    screen_h_ = Screen::height();
    line(std::string(kDirective) + "screen " + number(screen_w_) + " " + number(screen_h_));
  }
  std::string command = frame_command(events);
  if (command.empty()) return;
  // Stops one frame short because the command itself runs a frame: input in frame 32 gives `step
  // 31`, then the command, and written_ becomes 32.
  steps_to(frame - 1);
  line(command);
  written_ = frame;
}

void Recorder::on_axis(std::string_view axis, std::optional<float> value) {
  // An axis change runs no frame, so the file first catches up with the frames already started;
  // the change then stands before the next one.
  steps_to(seen_);
  if (value) line("axis " + std::string(axis) + " " + number(*value));
  else line(std::string(kDirective) + "clear-axis " + std::string(axis));
}

void Recorder::dump_here() {
  steps_to(seen_);
  line("dump");
}

void Recorder::finish(const Json& last_dump) {
  if (finished_) return;
  finished_ = true;
  InputFeed::watch({});
  // Frames after the last command go in first; if there are any, the `step` line clears the dump
  // flag and a final `dump` follows.
  steps_to(seen_);
  if (!last_was_dump_) line("dump");
  // Kept on one line, since the reader takes the JSON from a single line; text that is not valid
  // UTF-8 is replaced instead of making dump throw.
  out_ << kDirective << "expect " << last_dump.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
  line("quit");
  out_.flush();
}

std::optional<Recording> read_recording(const std::string& file, std::string& error) {
  std::ifstream in(file);
  if (!in) {
    error = "cannot read recording " + file;
    return std::nullopt;
  }
  Recording r;
  std::string text;
  int n = 0;
  bool in_body = false, seeded = false;
  auto bad = [&](const std::string& what) {
    error = file + ":" + std::to_string(n) + ": " + what;
    return std::nullopt;
  };
  while (std::getline(in, text)) {
    ++n;
    if (text.rfind(kDirective, 0) != 0) {
      std::string_view t = text;
      while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
      if (!t.empty() && t.front() != '#') in_body = true;
      if (in_body) r.body.push_back(text);
      continue;
    }
    std::istringstream words(text.substr(3));
    std::string what;
    words >> what;
    if (what == "expect") {
      // Skips `#! ` and the word, 3 + 6 characters; the space left in front does not disturb the
      // parser.
      std::string json = text.substr(3 + what.size());
      Json j = Json::parse(json, nullptr, false);
      if (j.is_discarded()) return bad("the expected dump is not JSON");
      r.expected_dump = std::move(j);
      continue;
    }
    // After the first command a directive depends on its place, such as a resize between two
    // frames, so it stays in the body unread.
    if (in_body) {
      r.body.push_back(text);
      continue;
    }
    std::string a, b;
    words >> a >> b;
    RecordingSetup& s = r.setup;
    bool fine = true;
    if (what == "seed") fine = parse_number(a, s.seed), seeded = fine;
    else if (what == "scene") fine = parse_number(a, s.scene);
    else if (what == "screen") fine = parse_number(a, s.screen_width) && parse_number(b, s.screen_height) && s.screen_width > 0 && s.screen_height > 0;
    else if (what == "clock") fine = parse_number(a, s.clock);
    else if (what == "ads-fill") fine = parse_number(a, s.ads_fill.emplace());
    else if (what == "ads-latency") fine = parse_number(a, s.ads_latency.emplace());
    else if (what == "offline") s.offline = true;
    else if (what == "attended") s.attended = true;
    else if (what == "pref") {
      int v = 0;
      fine = !a.empty() && parse_number(b, v);
      if (fine) s.prefs.emplace_back(a, v);
    } else {
      return bad("unknown line '" + what + "'");
    }
    if (!fine) return bad("bad value in '" + text + "'");
  }
  // The seed line is what marks a file as a recording; other header lines may be absent and leave
  // the RecordingSetup defaults.
  if (!seeded) return bad("not a recording (no seed line)");
  return r;
}

bool replay_directive(const std::string& line) {
  if (line.rfind(kDirective, 0) != 0) return false;
  std::istringstream words(line.substr(3));
  std::string what, a, b;
  words >> what >> a >> b;
  if (what == "screen") {
    float w = 0, h = 0;
    if (parse_number(a, w) && parse_number(b, h) && w > 0 && h > 0) Screen::set_size(w, h);
    return true;
  }
  if (what == "clear-axis") {
    // A name of two words, such as `Mouse X`, was split by >> and is joined again with one space.
    std::string name = a;
    if (!b.empty()) name += " " + b;
    InputFeed::clear_axis(name);
    return true;
  }
  return false;
}

}  // namespace mf::app
