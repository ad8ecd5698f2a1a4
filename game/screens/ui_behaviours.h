#pragma once
// Small interface behaviours: a typewriter for a label, a relay of shown/hidden events, and a
// toggle that switches between two panels.

#include <string>

#include "platform/handle.h"
#include "platform/object.h"
#include "platform/ui.h"

namespace mf {

// Types its label's text out, one character every 0.055 s, each time the object is shown; then
// shows button_object. Shown again mid-way, it starts over from what was typed so far.
class TextAnimation : public Component {
 public:
  Handle<GameObject> button_object;  // optional
  Handle<Label> text_label;
  std::string str;

  void on_enable() override;

 private:
  Routine type_out();
};

// Runs its events when its object is shown or hidden.
class OnEnableDisableGameObject : public Component {
 public:
  UiEvent<> shown_on_enable;
  UiEvent<> shown_on_disable;

  void on_enable() override { shown_on_enable.invoke(); }
  void on_disable() override { shown_on_disable.invoke(); }
};

// The toggle on the same object shows Menu while on and Panel while off.
class SwitchPanels : public Component {
 public:
  Handle<GameObject> Menu;
  Handle<GameObject> Panel;

  void awake() override;
  void on_toggle_click(bool is_on);
};

}  // namespace mf
