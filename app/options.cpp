/*
 * Turns the argument list into one Options value or a one-line error, and holds the help text.
 * parse_options walks argv from left to right; options with a value fetch it through a local
 * helper that also moves the index past it. Numbers go through parse_number, which refuses
 * trailing text, while window sizes and policy names are judged by Window::parse_size and
 * policy_from_name. The first problem ends the parse, and pairs that exclude each other are
 * checked after the last argument.
 */
#include "app/options.h"
#include "app/parse_number.h"

#include <charconv>
#include <cmath>
#include <type_traits>
#include <string_view>

#include "platform/window.h"
#include "scenes/game/bot_policy.h"

namespace mf::app {

// The defaults in this text are written by hand: 540x960, 10 runs and the merge policy repeat the
// initial values in Options, and the 60 for an unknown display repeats frame_cap. Change both
// places together. The result is a string literal, so callers must not free it.
const char* usage() {
  return "usage: mergefight [--scene N] [--headless] [--script FILE|-] [--data-dir DIR] [--seed N]\n"
         "                  [--offline] [--window WxH] [--screenshot FILE] [--ads-fill P]\n"
         "                  [--ads-latency S] [--frames N] [--fps N] [--verbose] [--autoplay]\n"
         "                  [--balance [--runs N] [--policy NAME]] [--check-levels FILE]\n"
         "                  [--export-save FILE] [--import-save FILE] [--record FILE] [--replay FILE]\n"
         "                  [--clock UNIX] [--help]\n"
         "\n"
         "  --scene N         first scene: 0 consent (default), 1 game, 2 robot customiser, 3 robot demo,\n"
         "                    4 component lab\n"
         "  --headless        no window; every frame is 1/60 s of game time\n"
         "  --script FILE|-   run automation commands from FILE or standard input (see README)\n"
         "  --data-dir DIR    folder of the saved progress (default: the platform's save folder)\n"
         "  --seed N          seed of the random generator (default: from the clock)\n"
         "  --offline         report no network (ads are not requested)\n"
         "  --window WxH      window size in pixels (default 540x960); headless, the\n"
         "                    shape of the screen and the size of its screenshots\n"
         "  --screenshot FILE write a PNG of the screen after the first frames (by the last one)\n"
         "  --ads-fill P      chance 0..1 that a sandbox ad request fills (default from data/ads.toml)\n"
         "  --ads-latency S   seconds a sandbox ad takes to load (default from data/ads.toml)\n"
         "  --frames N        without a script: stop after N frames\n"
         "  --fps N           window: at most N frames a second (default: the display's refresh,\n"
         "                    60 when unknown)\n"
         "  --verbose         print the debug log on stderr (default: warnings and errors only)\n"
         "  --autoplay        headless: a bot buys, merges and fights one level, then stops\n"
         "  --balance         headless: N players buy, merge and fight through every level; prints\n"
         "                    the win rate per level\n"
         "  --runs N          players for --balance and --check-levels (default 10)\n"
         "  --policy NAME     how the --balance players shop: merge (default; merges every pair, then\n"
         "                    buys), fill (buys until the board is full, merges only then) or save\n"
         "                    (buys only units that merge at once, saves the rest)\n"
         "  --check-levels FILE  headless: plays the levels file FILE with all three policies; prints\n"
         "                    per level the enemy strength and first-try win rates, flags walls and\n"
         "                    free wins\n"
         "  --export-save FILE  write every key of the save to FILE (JSON), then stop\n"
         "  --import-save FILE  replace the save with the keys of FILE (JSON, as exported), then stop\n"
         "  --record FILE     write every input of the run, with its frame, as a script that replays it\n"
         "  --replay FILE     play a recording headless (a fresh store, the recorded seed and clock);\n"
         "                    exit code 1 when its last dump differs from the recorded one\n"
         "  --clock UNIX      the wall clock at the start, in Unix seconds (default: the system clock)\n";
}

// A repeated option overwrites the earlier one, so `--seed 1 --seed 2` ends with seed 2. `error`
// is written only on failure, so a caller must look at the returned optional and not at the text.
std::optional<Options> parse_options(int argc, char** argv, std::string& error) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    // Takes the next argument whatever it looks like, so a lone `-` works as a script name. With
    // `--seed 7 --offline`, i goes from 1 to 2 here and the loop's own step goes on to `--offline`
    // at 3. When the option is the last argument, this sets the error and the caller gives up.
    auto value = [&](std::string_view& out) {
      if (i + 1 >= argc) {
        error = "option " + std::string(a) + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    // A view into argv, which outlives the parse; the text options copy it into their std::string
    // fields.
    std::string_view v;
    if (a == "--help" || a == "-h") {
      // The flag does not end the parse: a bad option after `--help` is still an error.
      o.help = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--offline") {
      o.offline = true;
    } else if (a == "--autoplay") {
      o.autoplay = true;
    } else if (a == "--verbose") {
      o.verbose = true;
    } else if (a == "--fps") {
      if (!value(v)) return std::nullopt;
      int n = 0;
      // Zero must not get through, since FrameLimiter divides one second by the frame rate.
      // Parsing into a local leaves o.fps unset until the value has passed.
      if (!parse_number(v, n) || n < 1 || n > 1000) {
        error = "--fps: expected frames a second from 1 to 1000, got '" + std::string(v) + "'";
        return std::nullopt;
      }
      o.fps = n;
    } else if (a == "--export-save" || a == "--import-save") {
      if (!value(v)) return std::nullopt;
      // An empty name means "not asked for" in the check after the loop, so an empty argument is
      // refused here instead of being dropped silently.
      if (v.empty()) {
        error = std::string(a) + ": expected a file name";
        return std::nullopt;
      }
      (a == "--export-save" ? o.export_save : o.import_save) = v;
    } else if (a == "--balance") {
      o.balance = true;
    } else if (a == "--policy") {
      if (!value(v)) return std::nullopt;
      // The name is only checked here; Options keeps it as text, not as the looked-up policy.
      if (!policy_from_name(v)) {
        error = "--policy: expected merge, fill or save, got '" + std::string(v) + "'";
        return std::nullopt;
      }
      o.policy = v;
    } else if (a == "--check-levels") {
      if (!value(v)) return std::nullopt;
      o.check_levels = v;
    } else if (a == "--runs") {
      if (!value(v)) return std::nullopt;
      // Parses straight into the field: on failure the whole Options is thrown away, so a refused
      // value never reaches the caller.
      if (!parse_number(v, o.runs) || o.runs < 1) {
        error = "--runs: expected a count of at least 1, got '" + std::string(v) + "'";
        return std::nullopt;
      }
    } else if (a == "--scene") {
      if (!value(v)) return std::nullopt;
      if (!parse_number(v, o.scene) || o.scene < 0) {
        error = "--scene: not a build index: '" + std::string(v) + "'";
        return std::nullopt;
      }
    } else if (a == "--script") {
      if (!value(v)) return std::nullopt;
      o.script = v;
    } else if (a == "--data-dir") {
      if (!value(v)) return std::nullopt;
      o.data_dir = v;
    } else if (a == "--seed") {
      if (!value(v)) return std::nullopt;
      std::uint64_t s = 0;
      // from_chars takes no minus sign for an unsigned type, so `-1` is refused, and so is
      // anything above 18446744073709551615.
      if (!parse_number(v, s)) {
        error = "--seed: not a number: '" + std::string(v) + "'";
        return std::nullopt;
      }
      o.seed = s;
    } else if (a == "--window") {
      if (!value(v)) return std::nullopt;
      if (!Window::parse_size(v, o.window_width, o.window_height)) {
        error = "--window: expected WxH with sizes 64..8192, got '" + std::string(v) + "'";
        return std::nullopt;
      }
    } else if (a == "--screenshot") {
      if (!value(v)) return std::nullopt;
      o.screenshot = v;
    } else if (a == "--ads-fill") {
      if (!value(v)) return std::nullopt;
      double p = 0;
      // Both ends are allowed: 0 and 1 pass, 1.5 does not.
      if (!parse_number(v, p) || !(p >= 0 && p <= 1)) {
        error = "--ads-fill: expected a number from 0 to 1, got '" + std::string(v) + "'";
        return std::nullopt;
      }
      o.ads_fill = p;
    } else if (a == "--ads-latency") {
      if (!value(v)) return std::nullopt;
      double s = 0;
      if (!parse_number(v, s) || s < 0) {
        error = "--ads-latency: expected seconds >= 0, got '" + std::string(v) + "'";
        return std::nullopt;
      }
      o.ads_latency = s;
    } else if (a == "--record") {
      if (!value(v)) return std::nullopt;
      o.record = v;
    } else if (a == "--replay") {
      if (!value(v)) return std::nullopt;
      o.replay = v;
    } else if (a == "--clock") {
      if (!value(v)) return std::nullopt;
      std::int64_t t = 0;
      if (!parse_number(v, t) || t < 0) {
        error = "--clock: expected Unix seconds, got '" + std::string(v) + "'";
        return std::nullopt;
      }
      o.clock = t;
    } else if (a == "--frames") {
      if (!value(v)) return std::nullopt;
      long n = 0;
      // 0 is a count of its own, distinct from an unset value.
      if (!parse_number(v, n) || n < 0) {
        error = "--frames: not a frame count: '" + std::string(v) + "'";
        return std::nullopt;
      }
      o.frames = n;
    } else {
      // Options are compared as whole arguments, so `--seed=7` lands here, as does a plain word
      // without dashes.
      error = "unknown option '" + std::string(a) + "' (see --help)";
      return std::nullopt;
    }
  }
  // Checked after the loop so that the order of the two options does not matter.
  if (!o.record.empty() && !o.replay.empty()) {
    error = "--record and --replay cannot be used together";
    return std::nullopt;
  }
  if (!o.export_save.empty() && !o.import_save.empty()) {
    error = "--export-save and --import-save cannot be used together";
    return std::nullopt;
  }
  return o;
}

}  // namespace mf::app
