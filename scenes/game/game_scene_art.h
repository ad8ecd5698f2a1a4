#pragma once
// The look of the game scene's objects: meshes and materials added to objects the builder made.

#include <functional>

#include "platform/object.h"

namespace mf {
class MeshRenderer;
}

namespace mf::game_art {

// With `parts_later`, only the model's top joint and marks are made now; the step that makes the
// parts under the joint is put there, to run before the model is first shown.
void dress_monster(GameObject& model, int kind, bool enemy, std::function<void()>* parts_later = nullptr);
void dress_warrior(GameObject& model, int kind, bool enemy, std::function<void()>* parts_later = nullptr);
// The glow that marks a cell as the drop target.
MeshRenderer& add_cell_highlight(GameObject& cell);
// The board's visible grid of tiles.
MeshRenderer& add_board_plate(GameObject& plate);
void dress_backdrop(GameObject& backdrop, int theme);
void dress_ground(GameObject& ground);

}  // namespace mf::game_art
