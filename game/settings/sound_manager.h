#pragma once
// The interface sounds ("button", "deploy", "upgrade", "win", "lose", "arrow"), played by name
// while the player's sound switch is on. The first manager lives for the whole run
// (SceneManager::keep_first); copies that arrive with later scenes remove themselves.

#include <string>
#include <string_view>
#include <vector>

#include "platform/audio.h"
#include "platform/handle.h"
#include "platform/object.h"

namespace mf {

// One named interface sound; the scene fills name and clip.
struct Sounds {
  std::string name;  // compared exactly
  ClipRef clip;
  Handle<AudioSource> audio;  // made for the entry when the manager is created
};

class SoundManager : public Component {
 public:
  std::vector<Sounds> sounds;
  std::string output_group = "interface";  // mixing group of the entries' sources

  void awake() override;
  // Plays the first entry named `name` from its start, if the stored "sound" switch is exactly 1.
  void Play(std::string_view name);
};

}  // namespace mf
