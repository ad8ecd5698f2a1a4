#pragma once
// The object model: scene objects, their components and the lifecycle hooks.
//
// Lifecycle of a component, always on the main thread:
//   awake      once, when its object is first active in the hierarchy (for a scene being loaded:
//              after every object of the scene exists, before any start)
//   on_enable  each time it becomes active and enabled (right after awake the first time)
//   start      once, at the start phase of the first frame it is active, before its first update
//   update     every frame while active and enabled, in creation order
//   on_disable each time it stops being active and enabled (also before destruction)
//   on_destroy once, when it or its object is destroyed
// Hiding an object (set_active(false)) hides its children and stops the routines of all their
// components. Destruction requested during a frame happens at the end of that frame.

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/handle.h"
#include "platform/routine.h"
#include "platform/transform.h"

namespace mf {

class Collider;
class Component;
class Engine;
class Scene;
struct Collision;
namespace core {
struct Lifecycle;
}
namespace detail {
// True when T keeps the base class's empty update: the engine then leaves it out of the update
// phase instead of visiting it every frame. Anything it cannot tell (a private or ambiguous
// update) counts as an update of its own.
template <class T, class Base>
concept keeps_default_update = requires {
  { &T::update } -> std::same_as<void (Base::*)()>;
};
// True when T says its update is only for the picture (`static constexpr bool
// kUpdatesForPictureOnly = true`): work that nothing but a drawn frame reads, such as turning a
// billboard. The engine then calls it only on frames that will be drawn (Engine::picture_wanted).
template <class T>
concept updates_for_picture_only = requires {
  requires T::kUpdatesForPictureOnly;
};
// A small number for each component class, so the engine can keep its components by class.
std::uint32_t next_component_class();
template <class T>
std::uint32_t component_class() {
  static const std::uint32_t id = next_component_class();
  return id;
}
}  // namespace detail

// Physics and render layers, 0..31. Masks are bit sets of layers.
using LayerMask = unsigned;
inline constexpr LayerMask kAllLayers = ~0u;
constexpr LayerMask layer_bit(int layer) { return 1u << layer; }

class GameObject : public Tracked {
 public:
  GameObject(Scene& scene, std::string name);
  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene& scene() const { return *scene_; }
  Handle<GameObject> handle() { return Handle<GameObject>(this); }

  // Shown state of this object alone, and whether it and all its parents are shown.
  bool active_self() const { return active_self_; }
  bool active_in_hierarchy() const { return active_hierarchy_; }
  void set_active(bool shown);

  // Adds a component; its awake runs at once if the object is active (and no scene build or
  // template instantiation is in progress, in which case it runs when that ends).
  template <class T, class... Args>
  T& add(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    ref.updates_ = !detail::keeps_default_update<T, Component>;
    ref.picture_only_ = detail::updates_for_picture_only<T>;
    ref.class_ = detail::component_class<T>();
    attach(std::move(owned));
    return ref;
  }
  // First component of type T (or derived), nullptr if none.
  template <class T>
  T* get() const;
  template <class T>
  T* get_in_children(bool include_hidden = false) const;
  template <class T>
  T* get_in_parent() const;
  template <class T>
  std::vector<T*> get_all_in_children(bool include_hidden = false) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Calls the named operation on every component of this object that exposes it (animation
  // events and button bindings use this). Returns false if none did.
  bool send(std::string_view operation);

  // Children in sibling order (later siblings draw on top in the UI).
  const std::vector<GameObject*>& children() const { return children_; }
  GameObject* parent() const { return transform_.parent_ ? &transform_.parent_->owner_ : nullptr; }
  GameObject* find_child(std::string_view path) const;  // "a/b/c"
  std::string path() const;                              // "root/a/b"

  bool destroy_pending() const { return destroy_at_ >= 0; }

  // Room made at once in an object's first list of children or components: three pointers take
  // the smallest block the allocator hands out anyway, and growing one by one from a single
  // entry would allocate again at the second and the third.
  static constexpr std::size_t kFirstListRoom = 3;

 private:
  friend class Scene;
  friend class Engine;
  friend class Transform;
  friend class Component;
  friend struct core::Lifecycle;
  friend void destroy(GameObject& object, float delay);
  void attach(std::unique_ptr<Component> component);

  Scene* scene_;
  Transform transform_;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool active_self_ = true;
  bool active_hierarchy_ = true;  // cached: this and every parent shown
  double destroy_at_ = -1;  // game time at which a requested destroy happens
  bool persistent_ = false;
  unsigned long long doomed_by_ = 0;  // the immediate destroy that frees this object, if any
};

class Component : public Tracked {
 public:
  Component() = default;
  ~Component() override;

  GameObject& object() const { return *object_; }
  Transform& transform() const { return object_->transform(); }
  Scene& scene() const { return object_->scene(); }

  // A disabled component gets no update; its object stays shown.
  bool enabled() const { return enabled_; }
  void set_enabled(bool on);
  bool active_and_enabled() const { return enabled_ && object_->active_in_hierarchy(); }
  bool started() const { return started_; }

  // Hooks. Override what you need.
  virtual void awake() {}
  virtual void on_enable() {}
  virtual void start() {}
  virtual void update() {}
  virtual void on_disable() {}
  virtual void on_destroy() {}
  virtual void on_trigger_enter(Collider& /*other*/) {}
  virtual void on_trigger_exit(Collider& /*other*/) {}
  virtual void on_collision_enter(const Collision& /*contact*/) {}

  // Timed routines owned by this component. The routine runs at once up to its first wait.
  // Hiding the object or destroying the component stops them.
  RoutineId start_routine(Routine routine);
  void stop_routine(RoutineId id);
  void stop_all_routines();

  // Named delayed calls (game time). Dropped when the component is destroyed.
  void invoke(std::string name, float delay_seconds, std::function<void()> call);
  void cancel_invoke(std::string_view name);
  void cancel_all_invokes();
  bool is_invoking(std::string_view name) const;

  // Named operations that animation events and GameObject::send can call.
  void expose(std::string name, std::function<void()> operation);
  bool call(std::string_view operation);

  template <class T>
  T* get() const { return object_->get<T>(); }

 private:
  friend class GameObject;
  friend class Engine;
  friend class Scene;
  friend struct core::Lifecycle;
  GameObject* object_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabled_notified_ = false;  // on_enable was called and on_disable not yet
  bool destroyed_ = false;
  std::size_t slot_ = 0;  // index in the engine's creation-order list
  bool updates_ = true;   // overrides update (see detail::keeps_default_update)
  bool picture_only_ = false;  // see detail::updates_for_picture_only
  std::size_t update_slot_ = 0;  // index in the engine's list of components that update
  std::uint32_t class_ = 0;      // see detail::component_class; 0: not known
  std::size_t class_slot_ = 0;   // index in the engine's list of the components of that class
  std::vector<std::pair<std::string, std::function<void()>>> operations_;
};

template <class T>
T* GameObject::get() const {
  if constexpr (std::is_final_v<T>) {
    // Nothing derives from T, so a component of a known class is a T only when its class is T:
    // the units' hot paths ask this every frame of every unit.
    const std::uint32_t id = detail::component_class<T>();
    for (auto& c : components_) {
      if (c->class_ == id) return static_cast<T*>(c.get());
      if (c->class_ == 0)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  } else {
    // Whether a class is a T is the same for all its components: asked of the first one met,
    // then read for the rest (1 a T, 0 not, -1 not known yet).
    static std::vector<signed char> known;
    for (auto& c : components_) {
      const std::uint32_t k = c->class_;
      if (k == 0) {
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
        continue;
      }
      if (k >= known.size()) known.resize(k + 1, -1);
      if (known[k] < 0) known[k] = dynamic_cast<T*>(c.get()) ? 1 : 0;
      if (known[k]) return static_cast<T*>(c.get());
    }
    return nullptr;
  }
}

template <class T>
T* GameObject::get_in_children(bool include_hidden) const {
  if (!include_hidden && !active_in_hierarchy()) return nullptr;
  if (auto* t = get<T>()) return t;
  for (auto* c : children_)
    if (auto* t = c->get_in_children<T>(include_hidden)) return t;
  return nullptr;
}

template <class T>
T* GameObject::get_in_parent() const {
  for (const GameObject* o = this; o; o = o->parent())
    if (auto* t = o->get<T>()) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::get_all_in_children(bool include_hidden) const {
  std::vector<T*> out;
  std::function<void(const GameObject&)> walk = [&](const GameObject& o) {
    if (!include_hidden && !o.active_self_) return;
    for (auto& c : o.components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (auto* ch : o.children_) walk(*ch);
  };
  if (include_hidden || active_in_hierarchy()) walk(*this);
  return out;
}

}  // namespace mf
