/*
 * Builds and searches scenes, and queues scene loads and destruction. A scene owns its objects
 * through objects_, while roots_ and each object's child list hold plain pointers into that
 * ownership, so creating or moving an object has to keep them in step. The active scene, the
 * persistent scene, the registry and the queues live in the shared engine state. Loading and
 * ordinary destroy calls only leave a request there; destroy_immediate acts at once.
 */
#include "platform/scene.h"

#include <algorithm>
#include <atomic>

#include "platform/backends/core/engine_state.h"
#include "platform/log.h"

namespace mf {

namespace {

// Depth first, children in sibling order. Scene builders look names up while the scene grows to
// thousands of objects, so the walk allocates nothing.
GameObject* first_named(const std::vector<GameObject*>& objects, std::string_view name) {
  // A match deep under the first object wins over a match that is the second object itself.
  for (GameObject* o : objects) {
    if (o->name == name) return o;
    if (GameObject* hit = first_named(o->children(), name)) return hit;
  }
  return nullptr;
}

}  // namespace

Scene::Scene(std::string name, int build_index) : name_(std::move(name)), build_index_(build_index) {}

Scene::~Scene() = default;

GameObject& Scene::create(std::string name, GameObject* parent) {
  // A child goes into its parent's scene, even when create() is called on another scene.
  Scene& home = parent ? parent->scene() : *this;
  home.objects_.push_back(std::make_unique<GameObject>(home, std::move(name)));
  GameObject& o = *home.objects_.back();
  if (parent) {
    o.transform_.parent_ = &parent->transform_;
    if (parent->children_.capacity() == 0) parent->children_.reserve(GameObject::kFirstListRoom);
    parent->children_.push_back(&o);
    // A child made under a hidden parent starts hidden, so components attached to it are not
    // awoken by attach().
    o.active_hierarchy_ = parent->active_hierarchy_;
  } else {
    home.roots_.push_back(&o);
  }
  return o;
}

// Holds back awakening while the template builds the object, so components awake with the whole
// subtree and its final placement in place. The template runs first, so a position or rotation it
// gives the root is overwritten.
GameObject& Scene::instantiate(const Template& tmpl, Vec3 position, Quat rotation, GameObject* parent,
                               std::string name) {
  auto& s = state();
  ++s.defer_awake;
  GameObject& root = create(std::move(name), parent);
  if (tmpl) tmpl(root);
  root.transform().set_position(position);
  root.transform().set_rotation(rotation);
  --s.defer_awake;
  // A template may instantiate others: the counter goes 1, 2, 1, 0, and only the outermost call
  // flushes.
  if (s.defer_awake == 0) core::Lifecycle::flush_pending_awake();
  return root;
}

// A path such as "a/b/c" looks for a root "a" and then "b/c" below it; if several roots share the
// name, each is tried until one has the rest. A name without a slash is searched at every depth.
// Hidden objects are found too.
GameObject* Scene::find(std::string_view path) const {
  auto slash = path.find('/');
  if (slash != std::string_view::npos) {
    std::string_view root_name = path.substr(0, slash);
    for (GameObject* r : roots_)
      if (r->name == root_name)
        if (GameObject* hit = r->find_child(path.substr(slash + 1))) return hit;
    return nullptr;
  }
  return first_named(roots_, path);
}

// Goes by the order of objects_, not by the hierarchy, and passes over hidden objects.
GameObject* Scene::find_with_tag(std::string_view tag) const {
  for (auto& o : objects_)
    if (o->tag == tag && o->active_in_hierarchy()) return o.get();
  return nullptr;
}

std::vector<GameObject*> Scene::find_all_with_tag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (o->tag == tag && o->active_in_hierarchy()) out.push_back(o.get());
  return out;
}

void Scene::for_each_object(const std::function<void(GameObject&)>& visit) const {
  std::function<void(GameObject&)> walk = [&](GameObject& o) {
    // The visitor sees a parent before its children, and children it adds to that parent are
    // walked as well.
    visit(o);
    for (GameObject* c : o.children()) walk(*c);
  };
  for (GameObject* r : roots_) walk(*r);
}

// Expects `root` to have no parent. Ownership moves object by object, but the objects keep their
// addresses, so parent, child and component pointers stay valid.
void core::Lifecycle::move_to_scene(GameObject& root, Scene& from, Scene& to) {
  std::vector<GameObject*> subtree;
  std::function<void(GameObject&)> walk = [&](GameObject& o) {
    subtree.push_back(&o);
    for (GameObject* c : o.children_) walk(*c);
  };
  // The subtree is gathered before anything moves, parents ahead of children, and to.objects_
  // receives it in that order.
  walk(root);
  for (GameObject* o : subtree) {
    auto it = std::find_if(from.objects_.begin(), from.objects_.end(), [&](auto& p) { return p.get() == o; });
    if (it == from.objects_.end()) continue;
    to.objects_.push_back(std::move(*it));
    from.objects_.erase(it);
    o->scene_ = &to;
  }
  from.roots_.erase(std::remove(from.roots_.begin(), from.roots_.end(), &root), from.roots_.end());
  to.roots_.push_back(&root);
}

namespace SceneManager {

void register_scene(int build_index, std::string name, SceneBuilder builder) {
  state().scene_registry[build_index] = SceneEntry{std::move(name), std::move(builder)};
}

void load(int build_index) {
  auto& s = state();
  if (!s.scene_registry.count(build_index)) {
    Debug::error("no scene with build index " + std::to_string(build_index));
    return;
  }
  // Nothing is switched here. A second load before the request is taken up replaces the first.
  s.pending_load = build_index;
}

void load(std::string_view name) {
  for (auto& [index, entry] : state().scene_registry)
    if (entry.name == name) {
      state().pending_load = index;
      return;
    }
  Debug::error("no scene named " + std::string(name));
}

int active_build_index() {
  auto& s = state();
  return s.active_scene ? s.active_scene->build_index() : -1;
}

Scene& active() {
  auto& s = state();
  // The stand-by scene has index -1, so active_build_index() gives the same answer before and
  // after it is made.
  if (!s.active_scene) s.active_scene = std::make_unique<Scene>("empty", -1);
  return *s.active_scene;
}

Scene& persistent() { return *state().persistent_scene; }

void dont_destroy_on_load(GameObject& object) {
  GameObject* root = &object;
  while (root->parent()) root = root->parent();
  Scene& from = root->scene();
  Scene& to = persistent();
  if (&from == &to) return;
  core::Lifecycle::move_to_scene(*root, from, to);
}

// Keeps one component per concrete type across loads. The first claims the place and its tree
// moves to the persistent scene; while it lives, the object of any later one is queued for
// destruction and false is returned. Once the kept one is gone its handle is empty, and the next
// caller takes the place.
bool keep_first(Component& component) {
  auto& kept = state().kept_components[std::type_index(typeid(component))];
  if (kept && kept.get() != &component) {
    destroy(component.object());
    return false;
  }
  kept = Handle<Component>(&component);
  dont_destroy_on_load(component.object());
  return true;
}

}  // namespace SceneManager

namespace detail {
Component* kept_component(const std::type_info& type) {
  auto& kept = state().kept_components;
  // find() rather than operator[], so asking about a type adds no empty entry.
  auto it = kept.find(std::type_index(type));
  return it == kept.end() ? nullptr : it->second.get();
}
}  // namespace detail

void destroy(GameObject& object, float delay) {
  auto& s = state();
  double at = s.clock.time + std::max(0.0f, delay);
  // The earliest time wins. At time 10, a delay of 5 sets 15; a delay of 8 is then ignored, while
  // a delay of 2 sets 12 and queues the object a second time. A negative destroy_at_ means none is
  // set.
  if (object.destroy_at_ >= 0 && object.destroy_at_ <= at) return;
  object.destroy_at_ = at;
  s.destroy_queue.emplace_back(&object);
}

void destroy(Component& component) { state().component_destroy_queue.emplace_back(&component); }

void destroy_immediate(GameObject& object) { core::Lifecycle::destroy_object_now(object); }

namespace detail {
const std::vector<Component*>& all_components() { return state().components; }

std::uint32_t next_component_class() {
  // Atomic, so threads asking at the same moment get different numbers. Counting starts at 1.
  static std::atomic<std::uint32_t> next{1};
  return next++;
}

void components_of_type(std::vector<signed char>& known, TypeTest test, bool include_hidden, bool first_only,
                        std::vector<Component*>& out) {
  core::Lifecycle::components_of_type(known, test, include_hidden, first_only, out);
}
}  // namespace detail

}  // namespace mf
