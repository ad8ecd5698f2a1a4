#pragma once
// The sound services and the settings panel of the game scene.

#include "game/hooks/sound_hooks.h"
#include "platform/scene.h"

namespace mf {

class AudioPlayer;
class Button;
class MusicPlayer;
class Progress;
class SettingUi;
class SoundManager;

struct SoundServices {
  SoundManager* sounds = nullptr;  // the interface sounds (a copy removes itself after a reload)
  AudioPlayer* effects = nullptr;  // the effects player of this scene
  MusicPlayer* music = nullptr;    // the scene's music ("GameMusic")
  // The named sounds, connected to the interface sounds kept for the run and to this scene's
  // effects player.
  SoundHooks hooks;
};
// Creates the services as root objects, with the game's synthesised clips.
SoundServices build_sound_services(Scene& scene);
// The music follows the game: the fight's track from the Fight button on, silence once the fight
// is decided (the result's jingle is heard alone), and the settings panel's switches as they flip.
// Call when the screen's `fight` button and the settings panel are built.
void connect_music(MusicPlayer& music, Progress& progress, SettingUi* settings, Button& fight);

// Fills the (hidden) settings panel: a SettingUi on `panel`, the sound, music and vibration switch
// buttons ("btn_snd", "btn_music", "btn_vibra", each with its "on" look as child 0 and its "off"
// look as child 1) and the close button ("btn_close"), bound to the panel's operations. They go on
// `card` (the panel's card) when one is given, on the panel itself otherwise.
SettingUi& build_setting_panel(Scene& scene, GameObject& panel, GameObject* card = nullptr);

}  // namespace mf
