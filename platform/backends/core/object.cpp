/*
 * Keeps a game object's component list and active flags, and a component's enabled flag and named
 * operations. Changes are recorded in the object first, then handed to core::Lifecycle, which
 * awakes components and switches whole subtrees. An object counts as active only when its own flag
 * and its parent's hierarchy flag are both set. Callbacks may add components or destroy the
 * object, so the code that runs them guards what it touches afterwards.
 */
#include "platform/object.h"

#include <algorithm>
#include <cassert>

#include "platform/backends/core/engine_state.h"
#include "platform/log.h"
#include "platform/scene.h"

namespace mf {

GameObject::GameObject(Scene& scene, std::string object_name)
    : name(std::move(object_name)), scene_(&scene), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.object_ = this;
  if (components_.capacity() == 0) components_.reserve(kFirstListRoom);
  components_.push_back(std::move(component));
  core::Lifecycle::register_component(c);
  // On a hidden object the component is only registered here, not awoken.
  if (active_hierarchy_) core::Lifecycle::awake_component(c);
}

void GameObject::set_active(bool shown) {
  if (active_self_ == shown) return;
  bool was = active_hierarchy_;
  active_self_ = shown;
  const GameObject* parent = this->parent();
  bool parent_active = parent ? parent->active_hierarchy_ : true;
  bool now = shown && parent_active;
  // With a hidden parent, set_active(true) stores the object's own flag but was and now are both
  // false, so nothing is activated yet.
  if (was == now) return;
  if (now)
    core::Lifecycle::activate_subtree(*this);
  else
    core::Lifecycle::deactivate_subtree(*this);
}

bool GameObject::send(std::string_view operation) {
  bool any = false;
  // Index loop: an operation may add components to this object. It may also destroy the object
  // at once (destroy_immediate on it or a parent), which frees this very list: stop there.
  Handle<GameObject> self(this);
  for (std::size_t i = 0; i < components_.size(); ++i) {
    // The call stands left of `||`, so later components still get the operation after one has
    // handled it.
    any = components_[i]->call(operation) || any;
    if (!self) break;
  }
  return any;
}

GameObject* GameObject::find_child(std::string_view path) const {
  Transform* t = transform_.find(path);
  return t ? &t->object() : nullptr;
}

std::string GameObject::path() const {
  std::string p = name;
  for (const GameObject* o = parent(); o; o = o->parent()) p = o->name + "/" + p;
  return p;
}

Component::~Component() = default;

void Component::set_enabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  if (object_) core::Lifecycle::mark_updating(*this);
  if (!object_ || !object_->active_hierarchy_ || !awoken_) return;
  // enabled_notified_ pairs the callbacks: on_disable runs only after an on_enable, and neither
  // runs twice in a row.
  if (on && !enabled_notified_) {
    enabled_notified_ = true;
    on_enable();
    if (!started_) state().to_start.push_back(Handle<Component>(this));
  } else if (!on && enabled_notified_) {
    enabled_notified_ = false;
    on_disable();
  }
}

void Component::expose(std::string name, std::function<void()> operation) {
  for (auto& [n, op] : operations_)
    if (n == name) {
      // Names stay unique: exposing one again replaces its operation.
      op = std::move(operation);
      return;
    }
  operations_.emplace_back(std::move(name), std::move(operation));
}

bool Component::call(std::string_view operation) {
  for (auto& [n, op] : operations_)
    if (n == operation) {
      auto copy = op;  // the operation may re-expose or destroy
      copy();
      return true;
    }
  return false;
}

}  // namespace mf
