#pragma once
// One projectile of a warrior's pool. Launched, it flies straight at its victim at
// kProjectileSpeed, homing on where the victim is now; on arrival it deals the shooter's damage
// (if the victim still lives), pays the shooter's coins when the shooter is the player's (even
// if the victim died in flight), and goes back to its resting place, hidden. If the battle ends
// while it flies it disappears where it is.

#include <cstdint>

#include "platform/handle.h"
#include "platform/object.h"
#include "platform/scene.h"

namespace mf {

class Progress;

inline constexpr float kProjectileSpeed = 35.0f;  // world units per second
inline constexpr float kProjectileReach = 0.05f;  // arrival distance, world units

class Weapon : public Component {
 public:
  // The names that leave the program; scripts, logs and the scene builders use them as they are,
  // whatever the code around them is called.
  struct Names {
    // log lines (the start of the line where more follows)
    static constexpr const char* kLogStartFollow = "start follow";
    static constexpr const char* kLogReached = "reached";
  };

  Handle<GameObject> enemy;       // the victim it flies to
  std::int32_t damage = 0;        // copied from the shooter at launch
  std::int32_t hit_coin = 0;      // copied from the shooter at launch
  bool is_active = false;         // in flight
  bool is_enemy = false;          // fired by an enemy unit; copied from the shooter at launch
  Vec3 first_pos{0.0f};           // resting position, captured at start
  Handle<Progress> progress;  // the scene's match: its warrior hands it over at its start

  void start() override;
  void update() override;

  void start_follow();
  void on_reached();
  // The coin text on the victim, and this shot's coins to the level's earnings and the balance.
  void instantiate_text_coin(const Template& text);

 private:
  void rest();
  bool game_running() const;
};

}  // namespace mf
