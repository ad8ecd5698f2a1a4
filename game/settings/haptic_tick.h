#pragma once
// The haptic tick of buttons and board cells: the heavy-impact pattern (a plain vibration on
// devices without patterns, and a rumble on every connected controller), given only while the
// stored "vibration" switch is exactly 1.

namespace mf {

void haptic_tick();

}  // namespace mf
