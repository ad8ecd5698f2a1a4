#pragma once
// The game scene's music: one looping track at a time, the calm one on the board and the lively
// one in the fight, silence once the fight is decided (the result's jingle is heard alone). It
// plays only while both the sound switch and the music switch are on, and follows them when told
// one flipped (the scene connects `follow_switches` to the settings panel's `switched`).
//
//   auto& music = scene.create("Music").add<MusicPlayer>();
//   music.calm = art::make_music("calm");
//   music.battle = art::make_music("battle");   // the calm track starts with the scene
//   music.play_battle();                        // when the fight starts

#include <string>

#include "platform/audio.h"
#include "platform/handle.h"
#include "platform/object.h"

namespace mf {

class Progress;

class MusicPlayer : public Component {
 public:
  ClipRef calm;
  ClipRef battle;
  Handle<Progress> progress;  // optional: the music stops once its match is decided
  float volume = 0.5f;
  std::string output_group = "music";

  void awake() override;   // its source, on its own object
  void start() override;   // the calm track; listens to the match

  void play_calm();
  void play_battle();
  void stop();  // silent until told to play again (a decided fight)
  // Reads the sound and music switches again and starts or silences the track to match.
  void follow_switches();

  // The track it means to play (empty when stopped), and whether the switches let it be heard.
  const ClipRef& track() const { return wanted_; }
  bool audible() const { return audible_; }

 private:
  void want(ClipRef clip);
  void apply();
  Handle<AudioSource> source_;
  ClipRef wanted_;
  bool audible_ = false;
};

}  // namespace mf
