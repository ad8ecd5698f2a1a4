// The UI system: lays out the shown canvases and lists what they show.
#include <algorithm>
#include <tuple>
#include <unordered_set>

#include "platform/rich_text.h"
#include "platform/scene.h"
#include "platform/backends/ui/rect_layout.h"
#include "platform/backends/ui/ui_state.h"

namespace mf {

namespace {

// Gives null both for a missing component and for a disabled one, so callers of the layout cannot
// tell the two apart.
template <class T>
T* enabled_component(const GameObject& object) {
  T* c = object.get<T>();
  return c && c->enabled() ? c : nullptr;
}

// An object that is not in the list gives the list's size, one past the last valid index.
std::size_t index_in(const std::vector<GameObject*>& list, const GameObject* object) {
  auto it = std::find(list.begin(), list.end(), object);
  return static_cast<std::size_t>(it - list.begin());
}

// Builds the path while climbing: the third child of the second root pushes 2, then 1, and the
// reversal makes {1, 2}. Its parent's {1} is a prefix and so compares less, which puts a canvas on
// the parent first. Clearing the path instead of replacing it keeps its buffer for the next frame.
void order_of(Canvas& canvas, ui_detail::CanvasOrder& out) {
  out.canvas = &canvas;
  out.path.clear();
  out.group = canvas.render_mode == RenderMode::WorldSpace ? 0 : 1;
  out.sort_order = canvas.sort_order;
  GameObject* o = &canvas.object();
  out.scene = &o->scene() == &SceneManager::persistent() ? 1 : 0;
  for (; o->parent(); o = o->parent()) out.path.push_back(index_in(o->parent()->children(), o));
  out.path.push_back(index_in(o->scene().roots(), o));
  std::reverse(out.path.begin(), out.path.end());
}

// Appends the object before its children, so a tree comes out depth first, with parents ahead of
// what they contain. Each child's frame derives from its parent's, and skipping an inactive child
// drops its whole subtree.
void lay_out_tree(GameObject& object, const ui_detail::Frame& frame, float units_per_pixel,
                  std::vector<UiElement>& out) {
  UiElement e;
  e.object = &object;
  e.rect = frame.rect();
  e.scale = frame.scale;
  e.image = enabled_component<Image>(object);
  e.label = enabled_component<Label>(object);
  e.rich_text = enabled_component<RichTextLabel>(object);
  e.selectable = enabled_component<Selectable>(object);
  out.push_back(e);
  for (GameObject* child : object.children()) {
    // A canvas below starts a tree (and a layer) of its own.
    if (!child->active_self() || child->get<Canvas>()) continue;
    lay_out_tree(*child, ui_detail::child_frame(frame, *child, units_per_pixel, true), units_per_pixel, out);
  }
}

}  // namespace

bool ui_detail::CanvasOrder::operator<(const CanvasOrder& o) const {
  return std::tie(group, sort_order, scene, path) < std::tie(o.group, o.sort_order, o.scene, o.path);
}

UiSystem::UiSystem() : state_(std::make_unique<State>()) {}
UiSystem::~UiSystem() = default;

// The returned list is overwritten by the next call, and visible_names() makes such a call too.
const std::vector<UiLayer>& UiSystem::layout() {
  State& s = *state_;
  // Must come before the loop below, which dereferences every handle left in the list.
  std::erase_if(s.canvases, [](const Handle<Canvas>& h) { return !h; });
  if (s.order.size() < s.canvases.size()) s.order.resize(s.canvases.size());
  std::size_t shown = 0;
  for (const Handle<Canvas>& h : s.canvases)
    if (h->active_and_enabled()) order_of(*h, s.order[shown++]);
  // Sorting only the front keeps the paths of the entries behind it for reuse.
  std::sort(s.order.begin(), s.order.begin() + static_cast<std::ptrdiff_t>(shown));

  s.layers.resize(shown);
  for (std::size_t i = 0; i < shown; ++i) {
    Canvas& canvas = *s.order[i].canvas;
    UiLayer& layer = s.layers[i];
    layer.canvas = &canvas;
    layer.elements.clear();
    lay_out_tree(canvas.object(), ui_detail::canvas_frame(&canvas), canvas.transform_units_per_pixel(),
                 layer.elements);
  }
  return s.layers;
}

std::vector<std::string> UiSystem::visible_names() {
  std::vector<std::string> names;
  std::unordered_set<std::string> seen;
  for (const UiLayer& layer : layout())
    for (const UiElement& e : layer.elements)
      if (!e.object->name.empty() && seen.insert(e.object->name).second) names.push_back(e.object->name);
  return names;
}

const TextMeasure& UiSystem::text_measure() const { return *state_->measure; }

// Null brings back the monospace measure, so text_measure() has an object to dereference.
void UiSystem::set_text_measure(std::shared_ptr<const TextMeasure> measure) {
  state_->measure = measure ? std::move(measure) : std::make_shared<MonospaceMeasure>();
}

}  // namespace mf
