#pragma once
// The settings panel: the sound, music and vibration switches and the close button. Each switch button
// has two children: child 0 is its "on" look, child 1 its "off" look.

#include "game/hooks/game_hooks.h"
#include "game/progress/signal.h"
#include "platform/handle.h"
#include "platform/object.h"

namespace mf {

class Progress;

class SettingUi : public Component {
 public:
  // The names that leave the program; scripts, logs and the scene builders use them as they are,
  // whatever the code around them is called.
  struct Names {
    // operations the buttons are bound to
    static constexpr const char* kSound = "btn_sound";
    static constexpr const char* kVibration = "btn_vibration";
    static constexpr const char* kMusic = "btn_music";
    static constexpr const char* kClose = "btn_close";
    // the switch buttons' objects, named as the fields that hold them (the music one as its operation)
    static constexpr const char* kSoundSwitch = "btn_snd";
    static constexpr const char* kVibrationSwitch = "btn_vibra";
    static constexpr const char* kMusicSwitch = kMusic;
  };

  Handle<GameObject> btn_vibra;
  Handle<GameObject> btn_snd;
  Handle<GameObject> btn_music;  // optional: the music switch
  Handle<Progress> progress;  // the scene's match (handed by the scene)
  Handle<GameHooks> hooks;    // the scene's sounds
  // A switch flipped, after the store has the new value (the music follows it).
  Signal<> switched;

  void awake() override;
  void start() override;      // finds the board controller and shows the stored switches
  void on_enable() override;  // shows them again each time the panel opens

  // Tick and "button" with the switches as they are, then the switch flips: turning sound on is
  // silent and turning it off clicks; turning vibration on gives no tick and turning it off does.
  void btn_sound();
  void btn_vibration();
  void btn_music_switch();  // bound as "btn_music"; ticks and clicks like the sound switch
  // Board input back on and the panel hidden; no sound, no tick.
  void btn_close();

 private:
  void show_looks();
};

}  // namespace mf
