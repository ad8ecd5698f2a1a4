#pragma once
// Game-state flags and per-level constants for a timed mode. Nothing in the merge game reads or
// sets them yet; with the defaults a Countdown shows nothing and does not count.

#include <array>
#include <string_view>

namespace mf {

struct GameConstants {
  static inline bool isGameOver = false;
  static inline bool isGamePause = false;
  static inline bool isGameStarted = false;
  static inline int levelNo = 1;  // one-based
  static inline int carNo = 1;
  static inline int misstakeCounter = 0;
  static inline bool levelComplete = false;
  static inline bool levelFailed = false;
  static inline bool timeup = false;
  static inline bool crashed = false;
  static inline bool goingToLevelSelection = false;

  static void ResetAllStatic();   // also levelNo <- 0, carNo <- 1
  static void ResetAllStatic2();  // also isGameStarted <- false; keeps levelNo and carNo
};

struct LevelConstants {
  static constexpr int kLevels = 10;
  static constexpr std::array<std::string_view, kLevels> levelObjective{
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
  static constexpr std::array<int, kLevels> levelReward{500, 1000, 1500, 2000, 2500, 3000, 3500, 4000, 4500, 5000};
  static constexpr std::array<float, kLevels> levelTime{90, 105, 130, 150, 165, 180, 200, 220, 240, 255};
  static constexpr std::array<std::string_view, kLevels> levelTime_LS{"01:30", "01:45", "02:10", "02:30", "02:45",
                                                                     "03:00", "03:20", "03:40", "04:00", "04:15"};
  static constexpr std::array<int, kLevels + 1> levelMistakes{8, 8, 7, 7, 6, 6, 6, 5, 5, 5, 100};
};

}  // namespace mf
