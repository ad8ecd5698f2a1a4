#pragma once
// Named sound effects with random variants, flat on the player's own source or placed in the
// world, and music. It does not look at the player's sound switch. Its scene hands it to what
// plays effects (the game's sound hooks, PlaySFXOnStart). An empty effect name plays nothing.

#include <string>
#include <string_view>
#include <vector>

#include "platform/audio.h"
#include "platform/handle.h"
#include "platform/object.h"

namespace mf {

// One named effect; the scene fills it.
struct AudioItem {
  std::string name;                // compared exactly
  float volume = 1.0f;             // the effect's own factor
  float min_time_between_calls = 0.0f; // seconds between two placed plays
  bool loop = false;
  std::vector<ClipRef> clip;       // variants, one picked at random per play
  float last_time_played = 0.0f;     // game time of the last placed play
};

class AudioPlayer : public Component {
 public:
  // The names that leave the program; scripts, logs and the scene builders use them as they are,
  // whatever the code around them is called.
  struct Names {
    // log lines (the start of the line where more follows)
    static constexpr const char* kLogMissing = "no sfx found with name: ";
  };

  std::vector<AudioItem> AudioList;
  Handle<AudioSource> source;  // on the player's own object, taken when it is created
  float music_volume = 1.0f;
  float sfx_volume = 1.0f;
  std::string music_group = "music";  // mixing group of the music objects

  void awake() override;

  // Every entry named `name` plays one random variant once on `source`, overlapping what plays.
  void play_sfx(std::string_view name);
  // Every entry named `name` plays on a new object at `position` (world), under the root of this
  // player's hierarchy or under `parent`: fully placed, heard in full within 4 units. An entry
  // asked for again within its min_time_between_calls ends the call silently.
  void play_sfx_at_position(std::string_view name, Vec3 position);
  void play_sfx_at_position(std::string_view name, Vec3 position, Transform* parent);
  // A new "Music" object that loops the first variant of every entry named `name`.
  void play_music(std::string_view name);

  static constexpr float kPlacedMinDistance = 4.0f;
};

}  // namespace mf
