#pragma once
// The sound, music and vibration switches of the progress store: 1 = on, 0 = off. Other values can be
// stored; readers decide how they count (the services play or tick only on exactly 1, the
// settings panel shows "on" for anything but 0).

namespace mf::switches {

int sound();
void set_sound(int flag);
int vibration();
void set_vibration(int flag);

// The music switch, under the sound switch: music plays while both are on. A store that has
// never had it (a save from before it existed) counts it as on.
int music();
void set_music(int flag);

}  // namespace mf::switches
