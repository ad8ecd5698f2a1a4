// Finding a control for the automation interface's `click NAME`, or saying why there is none.
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/backends/ui/ui_state.h"

namespace mf {

namespace {

// Both pointers point into the list that layout() returned, so a Candidate holds only as long as
// that list stays unchanged.
struct Candidate {
  const UiLayer* layer = nullptr;
  const UiElement* element = nullptr;
};

// Shown controls that match, topmost first.
template <class Match>
std::vector<Candidate> controls_where(const std::vector<UiLayer>& layers, Match match) {
  std::vector<Candidate> out;
  // The index is tested before it is lowered, so it runs from size - 1 to 0 and an empty list
  // skips the loop without the unsigned value wrapping.
  for (std::size_t li = layers.size(); li-- > 0;)
    for (std::size_t ei = layers[li].elements.size(); ei-- > 0;) {
      const UiElement& e = layers[li].elements[ei];
      if (e.selectable && match(e)) out.push_back({&layers[li], &e});
    }
  return out;
}

std::string quoted(std::string_view name) { return "'" + std::string(name) + "'"; }

// Why no shown control has this name: the object is hidden, is no control, or does not exist.
std::string why_missing(std::string_view name) {
  // The active scene is asked first, so when both scenes hold the name, its object decides the
  // reason.
  GameObject* o = SceneManager::active().find(name);
  if (!o) o = SceneManager::persistent().find(name);
  if (!o) return "no UI control named " + quoted(name);
  if (!o->active_in_hierarchy()) return quoted(name) + " is hidden";
  return quoted(name) + " is not a button or toggle on a shown canvas";
}

}  // namespace

std::optional<Vec2> UiSystem::clickable_centre(std::string_view name, std::string* why) {
  const auto& layers = layout();
  auto candidates = controls_where(layers, [&](const UiElement& e) { return e.object->name == name; });
  // Operations are compared only when no shown control's object has the name, so an object name
  // wins over an equal operation name.
  if (candidates.empty()) {
    candidates = controls_where(layers, [&](const UiElement& e) {
      auto* b = dynamic_cast<Button*>(e.selectable);
      return b && b->operation == name;
    });
  }
  if (candidates.empty()) {
    if (why) *why = why_missing(name);
    return std::nullopt;
  }

  std::string first_reason;
  for (const Candidate& c : candidates) {
    std::string reason;
    const UiElement& e = *c.element;
    const std::string label = quoted(e.object->name);
    // Empty when the canvas cannot be projected, for example a world-space canvas without a main
    // camera; that is reported as off screen too.
    std::optional<Vec2> screen = ui_detail::canvas_to_screen(*c.layer->canvas, e.rect.center());
    if (!e.selectable->interactable) {
      reason = label + " is not interactable";
    } else if (!screen || screen->x < 0 || screen->y < 0 || screen->x > Screen::width() ||
               screen->y > Screen::height()) {
      reason = label + " is off screen";
    } else if (auto hit = ui_detail::topmost_target(layers, *screen); !hit) {
      reason = label + " has no area to tap";
    } else {
      const UiLayer& top_layer = layers[hit->layer];
      GameObject& top = *top_layer.elements[hit->element].object;
      // The topmost element may be a child of the button, such as its caption, so the hit is
      // traced up to its control before comparing.
      Selectable* control = ui_detail::owning_control(top, top_layer.canvas->object());
      if (control == e.selectable) return Screen::screen_to_reference(*screen);
      reason = label + " is covered by " + quoted(control ? control->object().name : top.name);
    }
    // Candidates come topmost first, so the reason reported is the topmost one's, and only if none
    // can be tapped.
    if (first_reason.empty()) first_reason = reason;
  }
  if (why) *why = first_reason;
  return std::nullopt;
}

}  // namespace mf
