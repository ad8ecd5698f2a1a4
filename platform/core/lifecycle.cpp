// The component lifecycle: awake deferral, activation, destruction.
#include <algorithm>
#include <unordered_set>

#include "platform/core/engine_state.h"
#include "platform/scene.h"

namespace mf::core {

namespace {
// Lists an object before its descendants, inactive ones included, so destruction also reaches
// hidden children.
void collect_subtree(GameObject& root, std::vector<GameObject*>& out) {
  out.push_back(&root);
  for (GameObject* c : root.children()) collect_subtree(*c, out);
}
}  // namespace

// slot_ keeps the component's index in s.components so that destruction can clear the entry
// without a search.
void Lifecycle::register_component(Component& c) {
  auto& s = state();
  c.slot_ = s.components.size();
  s.components.push_back(&c);
}

// Can be called repeatedly for one component: awoken_ limits awake() to one call, and
// enabled_notified_ pairs each on_enable() with a later on_disable().
void Lifecycle::awake_component(Component& c) {
  auto& s = state();
  if (s.defer_awake > 0) {
    s.pending_awake.emplace_back(&c);
    return;
  }
  if (c.destroyed_ || !c.object_->active_in_hierarchy()) return;
  if (!c.awoken_) {
    // Set before the callback, so a nested call for this component cannot run awake() twice.
    c.awoken_ = true;
    c.awake();
    if (c.destroyed_) return;
    s.to_start.emplace_back(&c);
  }
  // Activity is tested again because awake() may have deactivated the object.
  if (c.enabled_ && !c.enabled_notified_ && c.object_->active_in_hierarchy()) {
    c.enabled_notified_ = true;
    c.on_enable();
  }
}

void Lifecycle::flush_pending_awake() {
  auto& s = state();
  // Callbacks may queue more components, hence the loop. It must stop once defer_awake is raised
  // again, because awake_component would only requeue each batch and the loop would never end.
  while (!s.pending_awake.empty() && s.defer_awake == 0) {
    auto batch = std::move(s.pending_awake);
    s.pending_awake.clear();
    for (auto& h : batch)
      if (Component* c = h.get()) awake_component(*c);
  }
}

// Marks the whole visible subtree active before any callback runs, so awake() sees final flags.
// The root's own active_self_ is not tested; that is up to the caller.
void Lifecycle::activate_subtree(GameObject& root) {
  std::vector<GameObject*> objects;
  // Only the part of the subtree that is shown by itself becomes active.
  std::function<void(GameObject&)> walk = [&](GameObject& o) {
    o.active_hierarchy_ = true;
    objects.push_back(&o);
    for (GameObject* c : o.children_)
      if (c->active_self_) walk(*c);
  };
  walk(root);
  // Handles, because one component's callback may destroy another that is still waiting in this
  // list.
  std::vector<Handle<Component>> comps;
  for (GameObject* o : objects)
    for (auto& c : o->components_) comps.emplace_back(c.get());
  for (auto& h : comps)
    if (Component* c = h.get())
      if (c->object_->active_hierarchy_) awake_component(*c);
}

void Lifecycle::deactivate_subtree(GameObject& root) {
  std::vector<GameObject*> objects;
  std::function<void(GameObject&)> walk = [&](GameObject& o) {
    // Stopping here relies on nothing below an inactive object being active.
    if (!o.active_hierarchy_) return;
    o.active_hierarchy_ = false;
    objects.push_back(&o);
    for (GameObject* c : o.children_) walk(*c);
  };
  walk(root);
  std::vector<Handle<Component>> comps;
  for (GameObject* o : objects)
    for (auto& c : o->components_) comps.emplace_back(c.get());
  for (auto& h : comps) {
    Component* c = h.get();
    if (!c) continue;
    // Routines end with deactivation, but delayed invokes are dropped only on destruction.
    stop_routines_of(*c);
    if (c->enabled_notified_) {
      c->enabled_notified_ = false;
      c->on_disable();
    }
  }
}

void Lifecycle::destroy_component_now(Component& c) {
  if (c.destroyed_) return;
  auto& s = state();
  if (c.enabled_notified_) {
    c.enabled_notified_ = false;
    c.on_disable();
  }
  stop_routines_of(c);
  drop_invokes_of(c);
  if (c.awoken_) c.on_destroy();
  c.destroyed_ = true;
  // The entry is nulled, not erased, so the slot_ of later components stays right; dead_slots
  // counts the holes.
  if (c.slot_ < s.components.size() && s.components[c.slot_] == &c) { s.components[c.slot_] = nullptr; ++s.dead_slots; }
  auto& list = c.object_->components_;
  auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; });
  // Erasing the owning pointer frees the component, so c must not be used after this.
  if (it != list.end()) list.erase(it);
}

void Lifecycle::destroy_object_now(GameObject& object) {
  auto& s = state();
  std::vector<GameObject*> objects;
  collect_subtree(object, objects);
  std::vector<Component*> comps;
  for (GameObject* o : objects)
    for (auto& c : o->components_) comps.push_back(c.get());
  // Every on_disable() in the subtree runs before the first on_destroy(), and memory is freed only
  // after both passes.
  for (Component* c : comps) {
    stop_routines_of(*c);
    drop_invokes_of(*c);
    if (c->enabled_notified_) {
      c->enabled_notified_ = false;
      c->on_disable();
    }
  }
  for (Component* c : comps) {
    if (c->awoken_ && !c->destroyed_) c->on_destroy();
    c->destroyed_ = true;
    if (c->slot_ < s.components.size() && s.components[c->slot_] == c) { s.components[c->slot_] = nullptr; ++s.dead_slots; }
  }
  Scene& scene = object.scene();
  auto& siblings = object.parent_ ? object.parent_->children_ : scene.roots_;
  // Only the root needs unlinking, since its descendants' child lists go away with their owners.
  siblings.erase(std::remove(siblings.begin(), siblings.end(), &object), siblings.end());
  std::unordered_set<GameObject*> doomed(objects.begin(), objects.end());
  // Erasing the unique_ptrs frees the objects (children included) and their components.
  std::vector<std::unique_ptr<GameObject>> graveyard;
  auto& owned = scene.objects_;
  for (auto& p : owned)
    if (doomed.count(p.get())) graveyard.push_back(std::move(p));
  // Moving out left null pointers behind, which this removes before graveyard.clear() runs the
  // destructors.
  owned.erase(std::remove(owned.begin(), owned.end(), nullptr), owned.end());
  graveyard.clear();
}

void Lifecycle::unload_scene(std::unique_ptr<Scene>& scene) {
  if (!scene) return;
  // A copy, because destroy_object_now erases each root from scene->roots_ during the loop.
  auto roots = scene->roots_;
  for (GameObject* r : roots) destroy_object_now(*r);
  scene.reset();
}

}  // namespace mf::core
