// The facades game code uses: Time, Random, Debug, Screen, App, Automation, the main-thread queue.
#include <algorithm>
#include <atomic>
#include <cstdio>

#include "platform/app.h"
#include "platform/automation.h"
#include "platform/backends/core/engine_state.h"
#include "platform/log.h"
#include "platform/main_queue.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/time.h"

namespace mf {

namespace Time {
float delta_time() { return state().clock.delta; }
float unscaled_delta_time() { return state().clock.unscaled_delta; }
double time() { return state().clock.time; }
double unscaled_time() { return state().clock.unscaled_time; }
double realtime() { return state().clock.unscaled_time; }
float time_scale() { return state().clock.scale; }
// Negative scales become 0, so this setter cannot make game time run backwards.
void set_time_scale(float scale) { state().clock.scale = scale < 0 ? 0 : scale; }
std::int64_t frame_count() { return state().clock.frame; }
}  // namespace Time

namespace Random {
void seed(std::uint64_t seed) { state().rng.seed(seed); }
int range(int min, int max) {
  // An empty range returns min without drawing, so the generator's sequence does not advance.
  if (max <= min) return min;
  // The distribution includes both ends, hence max - 1: range(0, 3) gives 0, 1 or 2.
  std::uniform_int_distribution<int> d(min, max - 1);
  return d(state().rng);
}
float range(float min, float max) {
  if (max <= min) return min;
  // [min, max] inclusive: draw on a closed grid of 2^24 steps.
  std::uniform_int_distribution<std::uint32_t> d(0, 1u << 24);
  // A float holds every whole number up to 2^24 exactly, so the division adds no rounding. The top
  // draw gives exactly 1, the middle one, 2^23, gives 0.5.
  float u = static_cast<float>(d(state().rng)) / static_cast<float>(1u << 24);
  return min + (max - min) * u;
}
float value() { return range(0.0f, 1.0f); }
}  // namespace Random

namespace Debug {
void log(std::string_view line) {
  // Without an engine there are no sinks and no clock, so the line goes straight to stderr.
  if (!has_state()) {
    // A string_view need not end in a zero byte, so the length is passed along.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    return;
  }
  auto& s = state();
  double t = s.clock.time;
  // Copy: a sink may add or remove sinks.
  auto sinks = s.log_sinks;
  // Since a copy is walked, a sink removed by an earlier sink still gets this line, and one added
  // now first gets the next.
  for (auto& [id, sink] : sinks) sink(line, t);
}
void warning(std::string_view line) { log("warning: " + std::string(line)); }
// Sends the line to the sinks like log(), with a flag raised that the terminal sink reads to leave
// it out.
void detail(std::string_view line) {
  if (!has_state()) return;  // no engine, no terminal that wants it
  auto& s = state();
  const bool outer = s.logging_detail;
  s.logging_detail = true;
  log(line);
  // Puts back the former value rather than false, as a sink may itself call detail() while an
  // outer call is still running.
  s.logging_detail = outer;
}
void error(std::string_view line) { log("error: " + std::string(line)); }
SinkId add_sink(Sink sink) {
  auto& s = state();
  SinkId id = s.next_sink++;
  s.log_sinks.emplace_back(id, std::move(sink));
  return id;
}
void remove_sink(SinkId id) {
  // Owners such as Capture remove their sink in their destructor, which may run after the engine
  // state has gone.
  if (!has_state()) return;
  auto& v = state().log_sinks;
  std::erase_if(v, [&](auto& p) { return p.first == id; });
}
// Goes by the text alone, so the prefixes must match those that warning() and error() put in
// front.
bool is_problem(std::string_view line) { return line.starts_with("warning: ") || line.starts_with("error: "); }
SinkId add_terminal_sink(bool verbose) {
  return add_sink([verbose](std::string_view line, double) {
    // Problems are printed in either mode, even when sent through detail(). Other lines need
    // verbose, and detail lines are left out even then.
    if (!is_problem(line) && (!verbose || state().logging_detail)) return;
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
  });
}
Capture::Capture() {
  // The sink holds `this`, so the Capture must stay at the same address until its destructor
  // removes the sink.
  id_ = add_sink([this](std::string_view line, double) { lines_.emplace_back(line); });
}
Capture::~Capture() { remove_sink(id_); }
// Counts exact matches of the whole line, so a warning has to be given with its "warning: "
// prefix.
int Capture::count(std::string_view line) const {
  int n = 0;
  for (auto& l : lines_)
    if (l == line) ++n;
  return n;
}
}  // namespace Debug

namespace Screen {
float width() { return state().screen_w; }
float height() { return state().screen_h; }
void set_size(float w, float h) {
  state().screen_w = w;
  state().screen_h = h;
}
bool landscape() {
  auto& s = state();
  // A square screen does not count as landscape.
  return s.screen_w > s.screen_h;
}
void set_turned_landscape(bool on) { state().turned_landscape = on; }
bool turned_landscape() { return state().turned_landscape; }
// The smaller ratio wins, so that the reference area fits both ways: ratios of 2 and 1.5 give 1.5.
// With the turned layout on a wide screen, the reference sides swap places first.
float ui_scale() {
  auto& s = state();
  if (!s.turned_landscape || s.screen_w <= s.screen_h)
    return std::min(s.screen_w / kReferenceWidth, s.screen_h / kReferenceHeight);
  return std::min(s.screen_w / kReferenceHeight, s.screen_h / kReferenceWidth);
}
Vec2 reference_to_screen(Vec2 r) {
  auto& s = state();
  float k = ui_scale();
  // Centres the scaled reference area: if it covers 600 of a width of 1000, the offset is 200 and
  // reference x = 0 lands at 200.
  Vec2 offset{(s.screen_w - kReferenceWidth * k) * 0.5f, (s.screen_h - kReferenceHeight * k) * 0.5f};
  return offset + r * k;
}
// Undoes reference_to_screen, so both must use the same offset and scale. The screen size must be
// above zero, as the scale is a divisor here.
Vec2 screen_to_reference(Vec2 p) {
  auto& s = state();
  float k = ui_scale();
  Vec2 offset{(s.screen_w - kReferenceWidth * k) * 0.5f, (s.screen_h - kReferenceHeight * k) * 0.5f};
  return (p - offset) / k;
}
}  // namespace Screen

namespace App {
Platform platform() { return static_cast<Platform>(state().app_platform); }
void set_platform(Platform p) { state().app_platform = static_cast<int>(p); }
Reachability reachability() { return state().offline ? Reachability::NotReachable : Reachability::ViaLocalArea; }
void set_offline(bool offline) { state().offline = offline; }
namespace {
// Kept outside the engine state, so a stop can be requested before an engine exists, and atomic
// because the request may come from another thread or a signal handler.
std::atomic<int> g_stop_signal{0};
}
void quit() { state().quit = true; }
bool quit_requested() { return state().quit || g_stop_signal.load(std::memory_order_relaxed) != 0; }
// 0 stands for no request, so a request made with signal number 0 is stored as -1.
void request_stop(int signal_number) { g_stop_signal.store(signal_number == 0 ? -1 : signal_number); }
int stop_signal() { return g_stop_signal.load(std::memory_order_relaxed); }
const std::vector<std::string>& opened_urls() { return state().opened_urls; }
void set_url_handler(std::function<bool(const std::string&)> handler) { state().url_handler = std::move(handler); }
bool open_url(std::string_view url) {
  auto& s = state();
  // Recorded before the handler is asked, so opened_urls() also lists addresses the handler
  // refuses. With no handler set, opening counts as a success.
  s.opened_urls.emplace_back(url);
  if (!s.url_handler) return true;
  return s.url_handler(std::string(url));
}
}  // namespace App

namespace Automation {
SectionId add_dump_section(DumpSection section) {
  auto& s = state();
  SectionId id = s.next_section++;
  s.dump_sections.emplace_back(id, std::move(section));
  return id;
}
void remove_dump_section(SectionId id) {
  // Lets an owner remove its section after the engine state is gone.
  if (!has_state()) return;
  std::erase_if(state().dump_sections, [&](auto& p) { return p.first == id; });
}
}  // namespace Automation

MainThreadQueue& main_thread_queue() {
  // Made on first use, which C++ guards against threads racing to be first, and independent of the
  // engine state's lifetime.
  static MainThreadQueue queue;
  return queue;
}

}  // namespace mf
