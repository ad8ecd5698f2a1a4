#pragma once
// Pictures of the unit models for buy buttons and cards: sprite names the UI can use.
//
// After register_unit_pictures(), an Image whose sprite is "monster_1".."monster_10" or
// "warrior_1".."warrior_9" shows that unit's model, rendered once and cached by the renderer.

#include <string>

namespace mf::art {

// Registers the nineteen pictures; calling it again changes nothing.
void register_unit_pictures();
// The sprite names; asking for one registers the pictures if that was not done yet.
std::string monster_picture(int kind);  // "monster_3"
std::string warrior_picture(int kind);  // "warrior_3"

}  // namespace mf::art
