/*
 * Gives each unit model a sprite name and registers a picture under it. The lookup functions run
 * the registration first, so a returned name is ready for use.
 */
#include "art/pictures.h"

#include "art/units.h"
#include "platform/render.h"

namespace mf::art {
namespace {
// Registration and lookup both spell names through these helpers, which keeps them matching. Kinds
// count from 1.
std::string monster_name(int kind) { return "monster_" + std::to_string(kind); }
std::string warrior_name(int kind) { return "warrior_" + std::to_string(kind); }
}  // namespace

std::string monster_picture(int kind) {
  register_unit_pictures();
  return monster_name(kind);
}

std::string warrior_picture(int kind) {
  register_unit_pictures();
  return warrior_name(kind);
}

void register_unit_pictures() {
  // Three-quarter view from the front and a little above, as the cards show them.
  const PictureView view{.eye_direction = {0.45f, 0.4f, 1.0f}, .padding = 0.1f};
  // The has() check makes repeated calls harmless. The callback copies k, so it keeps its own kind
  // after the loop moves on.
  for (int k = 1; k <= kMonsterKinds; ++k)
    if (!Pictures::has(monster_name(k))) Pictures::register_model(monster_name(k), [k] { return monster_model(k); }, view);
  for (int k = 1; k <= kWarriorKinds; ++k)
    if (!Pictures::has(warrior_name(k))) Pictures::register_model(warrior_name(k), [k] { return warrior_model(k); }, view);
}

}  // namespace mf::art
