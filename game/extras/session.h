#pragma once
// Whether this load of the game scene is the first of the run (the game just started): the
// rewards for coming back are counted then, not on every reload of the scene.

namespace mf::extras {

// True during the frame of the first call after the engine started (every caller of that frame
// hears it); false after that, reloads included.
bool first_load_of_run();

}  // namespace mf::extras
