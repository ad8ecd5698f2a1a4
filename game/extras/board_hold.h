#pragma once
// A panel of the rewards holds the board's input off while it is open, as the game's own
// panels do.

namespace mf::extras {

void hold_board(bool held);

}  // namespace mf::extras
