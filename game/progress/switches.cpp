/*
 * Passes the three switches straight to the preferences store and keeps no copy, so the next read
 * sees a change.
 */
#include "game/progress/switches.h"

#include "game/progress/store_keys.h"
#include "platform/prefs.h"

namespace mf::switches {

int sound() { return PlayerPrefs::get_int(store_keys::kSound); }
void set_sound(int flag) { PlayerPrefs::set_int(store_keys::kSound, flag); }
int vibration() { return PlayerPrefs::get_int(store_keys::kVibration); }
void set_vibration(int flag) { PlayerPrefs::set_int(store_keys::kVibration, flag); }
// The 1 applies only to a missing key; a stored 0 still reads as off.
int music() { return PlayerPrefs::get_int(store_keys::kMusic, 1); }
void set_music(int flag) { PlayerPrefs::set_int(store_keys::kMusic, flag); }

}  // namespace mf::switches
