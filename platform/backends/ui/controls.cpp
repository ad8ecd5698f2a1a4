// Buttons and toggles: what a full tap on them does.
#include "platform/log.h"
#include "platform/ui.h"

namespace mf {

// The listener keeps handles instead of pointers, so a click after the target is destroyed logs an
// error and does not touch a dead object.
void Button::bind(GameObject& target, std::string operation_name) {
  operation = operation_name;
  Handle<GameObject> to(target);
  Handle<Button> self(this);
  on_click.add_listener([to, self, op = std::move(operation_name)] {
    std::string who = self ? "button '" + self->object().name + "'" : std::string("a button");
    GameObject* t = to.get();
    if (!t) {
      Debug::error(who + ": the object that handles '" + op + "' is gone");
      return;
    }
    if (!t->send(op)) Debug::error(who + ": nothing on '" + t->name + "' handles '" + op + "'");
  });
}

// The graphic is set even when the value is unchanged, but listeners run only on a change, and
// after is_on already holds the new value.
void Toggle::set_is_on(bool on, bool notify) {
  const bool changed = on != is_on;
  is_on = on;
  if (GameObject* g = graphic.get()) g->set_active(on);
  if (changed && notify) on_value_changed.invoke(on);
}

void Toggle::awake() {
  if (GameObject* g = graphic.get()) g->set_active(is_on);
}

}  // namespace mf
