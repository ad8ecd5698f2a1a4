#include "game/settings/switches.h"

#include "game/progress/game_manager.h"
#include "platform/prefs.h"

namespace mf::switches {

// Through the progress store's owner when it lives; its getters read the same keys, so a scene
// without one (a test, a tool) still sees the player's switches.
int sound() {
  if (GameManager* gm = GameManager::instance.get()) return gm->get_sound();
  return PlayerPrefs::get_int(GameManager::kSoundKey);
}

void set_sound(int flag) {
  if (GameManager* gm = GameManager::instance.get()) gm->set_sound(flag);
  else PlayerPrefs::set_int(GameManager::kSoundKey, flag);
}

int vibration() {
  if (GameManager* gm = GameManager::instance.get()) return gm->get_vibration();
  return PlayerPrefs::get_int(GameManager::kVibrationKey);
}

void set_vibration(int flag) {
  if (GameManager* gm = GameManager::instance.get()) gm->set_vibration(flag);
  else PlayerPrefs::set_int(GameManager::kVibrationKey, flag);
}

int music() { return PlayerPrefs::get_int(kMusicKey, 1); }
void set_music(int flag) { PlayerPrefs::set_int(kMusicKey, flag); }

}  // namespace mf::switches
