// The pointer over the UI: hit tests, and presses and releases turned into clicks and link taps.
#include "platform/input.h"
#include "platform/rich_text.h"
#include "platform/backends/ui/ui_state.h"

namespace mf {

namespace ui_detail {

namespace {
bool is_target(const UiElement& e, Vec2 point) {
  if (e.selectable) return true;
  if (e.image && e.image->raycast_target) return true;
  if (e.label && e.label->raycast_target) return true;
  // Link text can always be tapped, even on a label that lets other taps through.
  if (e.rich_text) return e.rich_text->raycast_target || e.rich_text->link_span_at(point).has_value();
  return false;
}
}  // namespace

std::optional<Hit> topmost_target(const std::vector<UiLayer>& layers, Vec2 screen) {
  for (std::size_t li = layers.size(); li-- > 0;) {
    const UiLayer& layer = layers[li];
    std::optional<Vec2> point = screen_to_canvas(*layer.canvas, screen);
    if (!point) continue;
    for (std::size_t ei = layer.elements.size(); ei-- > 0;) {
      const UiElement& e = layer.elements[ei];
      // A rect scaled to nothing (a popup before it grows) is not there to be hit.
      if (!(e.rect.w > 0.0f && e.rect.h > 0.0f) || !e.rect.contains(*point)) continue;
      if (is_target(e, *point)) return Hit{li, ei, *point};
    }
  }
  return std::nullopt;
}

Selectable* owning_control(GameObject& object, const GameObject& canvas_object) {
  for (GameObject* o = &object; o; o = o->parent()) {
    if (Selectable* s = o->get<Selectable>(); s && s->enabled()) return s;
    if (o == &canvas_object) break;
  }
  return nullptr;
}

}  // namespace ui_detail

namespace {

struct Target {
  const UiElement* element = nullptr;
  Selectable* control = nullptr;  // interactable, or null
  Vec2 canvas_point{0.0f};
};

Target target_at(const std::vector<UiLayer>& layers, Vec2 screen) {
  Target t;
  auto hit = ui_detail::topmost_target(layers, screen);
  if (!hit) return t;
  const UiLayer& layer = layers[hit->layer];
  t.element = &layer.elements[hit->element];
  t.canvas_point = hit->canvas_point;
  Selectable* c = ui_detail::owning_control(*t.element->object, layer.canvas->object());
  if (c && c->interactable) t.control = c;
  return t;
}

}  // namespace

Selectable* UiSystem::hit_test(Vec2 screen) { return target_at(layout(), screen).control; }

bool UiSystem::blocks_pointer(Vec2 screen) { return ui_detail::topmost_target(layout(), screen).has_value(); }

void UiSystem::process_input() {
  State& s = *state_;
  // Most frames the pointer neither goes down, nor drags a press, nor lifts one: nothing to hit.
  const bool tracking = s.pressed || s.pressed_label;
  if (!Input::pointer_down() && !(tracking && (Input::pointer_held() || Input::pointer_up()))) return;
  const auto& layers = layout();
  const Vec2 pointer = Input::pointer_position();

  if (Input::pointer_down()) {
    if (Selectable* old = s.pressed.get()) old->pressed_ = false;
    s.pressed.reset();
    s.pressed_label.reset();
    Target t = target_at(layers, pointer);
    RichTextLabel* label = t.element ? t.element->rich_text : nullptr;
    std::optional<std::size_t> span = label ? label->link_span_at(t.canvas_point) : std::nullopt;
    if (span) {
      s.pressed_label = label;
      s.pressed_span = *span;
    } else if (t.control) {
      s.pressed = t.control;
      t.control->pressed_ = true;
    }
  }

  if (Input::pointer_held()) {
    if (Selectable* p = s.pressed.get()) p->pressed_ = target_at(layers, pointer).control == p;
  }

  if (Input::pointer_up()) {
    Handle<Selectable> pressed = s.pressed;
    Handle<RichTextLabel> label = s.pressed_label;
    const std::size_t span = s.pressed_span;
    s.pressed.reset();
    s.pressed_label.reset();
    if (Selectable* p = pressed.get()) p->pressed_ = false;
    if (!pressed && !label) return;
    Target t = target_at(layers, pointer);
    if (Selectable* p = pressed.get(); p && t.control == p) {
      p->click();
    } else if (RichTextLabel* l = label.get(); l && t.element && t.element->rich_text == l) {
      if (l->link_span_at(t.canvas_point) == span) {
        if (auto name = l->link_at(t.canvas_point)) l->on_link_click.invoke(*name);
      }
    }
  }
}

}  // namespace mf
