/*
 * Ties the panel's buttons to the stored switches. A press reads the stored value, redraws the
 * button, stores the opposite and then emits the signal. Nothing is cached here, so the looks are
 * read from the store again whenever the panel is enabled.
 */
#include "game/settings/setting_ui.h"

#include "game/progress/progress.h"
#include "game/settings/haptic_tick.h"
#include "game/progress/switches.h"
#include "platform/scene.h"

namespace mf {

namespace {

void show_look(const Handle<GameObject>& button, bool on) {
  GameObject* b = button.get();
  if (!b) return;
  const auto& looks = b->children();
  // Each look has its own size check, so a button with one child still gets its "on" look updated.
  if (looks.size() > 0) looks[0]->set_active(on);
  if (looks.size() > 1) looks[1]->set_active(!on);
}

void tick() { haptic_tick(); }

// Flips a switch: 1 becomes 0, anything else becomes 1.
void flip(const Handle<GameObject>& button, int stored, void (*store)(int)) {
  const bool was_on = stored == 1;
  show_look(button, !was_on);
  // A stored 1 hides child 0, shows child 1 and stores 0.
  store(was_on ? 0 : 1);
}

}  // namespace

void SettingUi::awake() {
  expose(Names::kSound, [this] { btn_sound(); });
  expose(Names::kVibration, [this] { btn_vibration(); });
  expose(Names::kMusic, [this] { btn_music_switch(); });
  expose(Names::kClose, [this] { btn_close(); });
}

void SettingUi::start() {
  show_looks();
}

void SettingUi::on_enable() { show_looks(); }

void SettingUi::show_looks() {
  show_look(btn_snd, switches::sound() != 0);
  show_look(btn_vibra, switches::vibration() != 0);
  show_look(btn_music, switches::music() != 0);
}

void SettingUi::btn_sound() {
  tick();
  sound_of(hooks).play_interface("button");
  flip(btn_snd, switches::sound(), switches::set_sound);
  // Must follow the store: MusicPlayer::follow_switches reads the switches again instead of
  // receiving a value.
  switched.emit();
}

void SettingUi::btn_vibration() {
  tick();
  sound_of(hooks).play_interface("button");
  flip(btn_vibra, switches::vibration(), switches::set_vibration);
  // Emitted here too, though the music player finds its own switches unchanged and returns early.
  switched.emit();
}

void SettingUi::btn_music_switch() {
  tick();
  sound_of(hooks).play_interface("button");
  flip(btn_music, switches::music(), switches::set_music);
  switched.emit();
}

void SettingUi::btn_close() {
  // Without a progress handle the panel still closes, but board input is left as it was.
  if (Progress* p = progress.get()) p->match().set_running(true);
  object().set_active(false);
}

}  // namespace mf
