#pragma once
// Game-state flags and per-level constants for a timed mode. Nothing in the merge game reads or
// sets them yet; with the defaults a Countdown shows nothing and does not count.

#include <array>
#include <string_view>

namespace mf {

struct GameConstants {
  static inline bool is_game_over = false;
  static inline bool is_game_paused = false;
  static inline bool is_game_started = false;
  static inline int level_number = 1;  // one-based
  static inline int car_number = 1;
  static inline int mistake_counter = 0;
  static inline bool level_complete = false;
  static inline bool level_failed = false;
  static inline bool timeup = false;
  static inline bool crashed = false;
  static inline bool going_to_level_selection = false;

  static void reset_all_static();   // also level_number <- 0, car_number <- 1
  static void reset_all_static_again();  // also is_game_started <- false; keeps level_number and car_number
};

struct LevelConstants {
  static constexpr int kLevels = 10;
  static constexpr std::array<std::string_view, kLevels> level_objective{
      "Go To Gas Station For Refuel",
      "Go for Picking Kids From Park And Drop Them on The House",
      "Call city mall driver to drop you at parking lot",
      "Set into Car to reach Your Home",
      "Objective 5",
      "Objective 6",
      "Objective 7",
      "Objective 8",
      "Objective 9",
      "Objective 10"};
  static constexpr std::array<int, kLevels> level_reward{500, 1000, 1500, 2000, 2500, 3000, 3500, 4000, 4500, 5000};
  static constexpr std::array<float, kLevels> level_time{90, 105, 130, 150, 165, 180, 200, 220, 240, 255};
  static constexpr std::array<std::string_view, kLevels> level_times_text{"01:30", "01:45", "02:10", "02:30", "02:45",
                                                                     "03:00", "03:20", "03:40", "04:00", "04:15"};
  static constexpr std::array<int, kLevels + 1> level_mistakes{8, 8, 7, 7, 6, 6, 6, 5, 5, 5, 100};
};

}  // namespace mf
