#pragma once
// A label that counts the level's time down as m:ss and turns orange in the last ten seconds.
// It counts only while GameConstants says the level runs (started, not over, not paused).

#include "platform/handle.h"
#include "platform/object.h"

namespace mf {

class Label;

class Countdown : public Component {
 public:
  float time_left = 300.0f;
  bool stop = true;
  float minutes = 0.0f;
  float seconds = 0.0f;
  Handle<Label> text;
  bool timer_warning = false;

  void start() override;
  void update() override;

  void start_timer(float from);

 private:
  void step();
  Routine display();
  Routine warning_tick();
};

}  // namespace mf
