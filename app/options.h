#pragma once
// Command line of the `mergefight` binary.

#include <cstdint>
#include <optional>
#include <string>

namespace mf::app {

struct Options {
  int scene = 0;  // build index to open first: 0 is the consent screen
  bool headless = false;
  std::string script;  // file, "-" for standard input, empty for none
  std::string data_dir;
  std::optional<std::uint64_t> seed;
  bool offline = false;
  int window_width = 540, window_height = 960;
  std::string screenshot;
  std::optional<double> ads_fill;     // 0..1
  std::optional<double> ads_latency;  // seconds
  std::optional<long> frames;         // headless without a script: stop after this many frames
  bool autoplay = false;              // headless: a bot plays the level (make run without a display)
  bool balance = false;               // headless: play every level many times, print win rates
  int runs = 10;                      // --balance, --check-levels: players per policy
  std::string policy = "merge";       // --balance: how the bot players shop
  std::string check_levels;           // --check-levels FILE: a levels file to play and judge
  std::string record;                 // write the run's input as a replayable script
  std::string replay;                 // play a recording headless
  std::optional<std::int64_t> clock;  // Unix seconds the wall clock reads at the start
  bool verbose = false;                // plain runs: every debug line on stderr, not only problems
  std::optional<int> fps;             // the window's frame cap (default: the display's refresh)
  std::string export_save;            // write every stored key to this JSON file, then stop
  std::string import_save;            // replace the store with this JSON file's keys, then stop
  bool help = false;
};

// Parses argv; on error returns nothing and fills `error` with one line naming the problem.
std::optional<Options> parse_options(int argc, char** argv, std::string& error);
const char* usage();

}  // namespace mf::app
