#pragma once
// Physics layers of the board's colliders: the touch ray casts test one of them at a time.

#include "platform/object.h"

namespace mf {

inline constexpr int kCellLayer = 8;    // each cell's box collider
inline constexpr int kGroundLayer = 9;  // the ground under the board (drag follow)

}  // namespace mf
