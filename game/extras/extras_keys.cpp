/*
 * Deletes the listed keys one after another within a single transaction.
 */
#include "game/extras/extras_keys.h"

#include "platform/prefs.h"

namespace mf::extras {

void reset_keys() {
  PlayerPrefs::Transaction transaction;
  for (const char* key : kResetKeys) PlayerPrefs::delete_key(key);
}

}  // namespace mf::extras
