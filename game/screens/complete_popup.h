#pragma once
// The level-complete popup: counts the time and the coins up in twenty steps, in real time (it
// runs while the game's time is paused), then shows its buttons.

#include <string>

#include "platform/handle.h"
#include "platform/object.h"

namespace mf {

class Label;

class CompletePopup : public Component {
 public:
  // The names that leave the program; scripts, logs and the scene builders use them as they are,
  // whatever the code around them is called.
  struct Names {
    // operations the buttons are bound to
    static constexpr const char* kStartCountUp = "StartRoutine";
  };

  float timer = 0.0f;
  int coins = 0;
  float total_time = 0.0f;
  int total_coins = 0;
  int min = 0;
  int sec = 0;
  float milisec = 0.0f;
  Handle<Label> Coins;
  Handle<Label> Time;
  Handle<GameObject> next_button;
  Handle<GameObject> home_button;

  void awake() override;
  void on_enable() override;

  void start_count_up();

  // "mm:ss:" and the milliseconds, as the popup shows a time (65.25 s -> "01:05:250").
  static std::string format_time(int minutes, int seconds, float fraction);

 private:
  Routine count_up();
};

}  // namespace mf
