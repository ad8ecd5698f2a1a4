#pragma once
// Small things of the battle: the arrow projectile and the coin.

#include "platform/render.h"

namespace mf::art {

// An arrow pointing along the root's +z, about 0.9 world units long, tail at the origin's -z.
void build_arrow(GameObject& root);
// A gold coin standing upright, facing -z, 0.5 world units across.
void build_coin(GameObject& root);

}  // namespace mf::art
