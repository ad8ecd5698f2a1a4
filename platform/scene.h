#pragma once
// Scenes: the objects of one screen of the game, built by a registered builder function.
//
// Scenes are registered by build index and name. A load requested during a frame happens at the
// end of that frame: the active scene's objects are destroyed (except those marked to survive
// loads, which live in the persistent scene), the builder runs, then every new component gets
// its awake (and on_enable), and on the next frame its start.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/object.h"

namespace mf {

// A template: fills a freshly created root object (its children, components, values).
// Used for level layouts, coin texts, beams, the coins of the burst.
using Template = std::function<void(GameObject& root)>;

class Scene {
 public:
  Scene(std::string name, int build_index);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  int build_index() const { return build_index_; }

  // Creates an empty object, shown, under `parent` (or at the root).
  GameObject& create(std::string name, GameObject* parent = nullptr);
  // Creates an object tree from a template at a world position and rotation.
  GameObject& instantiate(const Template& tmpl, Vec3 position = Vec3(0), Quat rotation = Quat(1, 0, 0, 0),
                          GameObject* parent = nullptr, std::string name = "clone");

  // Root objects in creation order.
  const std::vector<GameObject*>& roots() const { return roots_; }
  // Finds by "/"-separated path from a root ("Canvas/winpanel"), or by name if the path has
  // no "/" (first match, depth first, hidden objects included).
  GameObject* find(std::string_view path_or_name) const;
  GameObject* find_with_tag(std::string_view tag) const;  // first shown object with the tag
  std::vector<GameObject*> find_all_with_tag(std::string_view tag) const;
  void for_each_object(const std::function<void(GameObject&)>& visit) const;

 private:
  friend class Engine;
  friend class GameObject;
  friend class Transform;
  friend struct core::Lifecycle;
  std::string name_;
  int build_index_;
  std::vector<std::unique_ptr<GameObject>> objects_;  // owns every object, creation order
  std::vector<GameObject*> roots_;
};

using SceneBuilder = std::function<void(Scene&)>;

// Facade over the current engine's scene management.
namespace SceneManager {
void register_scene(int build_index, std::string name, SceneBuilder builder);
// Requests a load at the end of the current frame. Unknown indices or names log an error.
void load(int build_index);
void load(std::string_view name);
int active_build_index();
Scene& active();
// The scene of objects that survive loads.
Scene& persistent();
// Moves a root object (and its children) to the persistent scene.
void dont_destroy_on_load(GameObject& root);
// One component of a class for the whole run, the first that asks: when no live component of
// `component`'s class (its most derived one) is kept, keeps it, moves its root to the persistent
// scene and returns true; otherwise destroys its object at the end of the frame and returns
// false. A kept component that is destroyed frees the place for the next one that asks.
bool keep_first(Component& component);
// The kept component of class T (exactly T, as `keep_first` saw it), or nullptr.
template <class T>
T* kept();
}  // namespace SceneManager

// Destroys an object (with its children) or a component at the end of this frame, or after
// `delay` seconds of game time. Handles read empty once it is gone.
void destroy(GameObject& object, float delay = 0);
void destroy(Component& component);
// Destroys at once (outside iteration only: tests, editors, builders).
void destroy_immediate(GameObject& object);

// First active-and-enabled component of type T in any loaded scene (persistent scene included).
template <class T>
T* find_object_of_type(bool include_hidden = false);
template <class T>
std::vector<T*> find_objects_of_type(bool include_hidden = false);

namespace detail {
const std::vector<Component*>& all_components();
Component* kept_component(const std::type_info& type);

// Whether a component is of the searched type (a dynamic_cast, asked once per component class).
using TypeTest = bool (*)(Component&);
// The engine keeps its components by class: a search tests one component of each class, caching
// the answer in `known` (one entry per class), and then looks only at the classes that passed.
// Fills `out` in creation order, shown-and-enabled ones only unless `include_hidden`; with
// `first_only` at most the first one.
void components_of_type(std::vector<signed char>& known, TypeTest test, bool include_hidden, bool first_only,
                        std::vector<Component*>& out);
template <class T>
bool is_a(Component& c) {
  if constexpr (std::is_same_v<T, Component>) {
    return true;
  } else {
    return dynamic_cast<T*>(&c) != nullptr;
  }
}
}  // namespace detail

template <class T>
T* SceneManager::kept() {
  return static_cast<T*>(detail::kept_component(typeid(T)));
}

template <class T>
T* find_object_of_type(bool include_hidden) {
  static std::vector<signed char> known;
  std::vector<Component*> found;
  detail::components_of_type(known, &detail::is_a<T>, include_hidden, true, found);
  return found.empty() ? nullptr : dynamic_cast<T*>(found.front());
}

template <class T>
std::vector<T*> find_objects_of_type(bool include_hidden) {
  static std::vector<signed char> known;
  std::vector<Component*> found;
  detail::components_of_type(known, &detail::is_a<T>, include_hidden, false, found);
  std::vector<T*> out;
  out.reserve(found.size());
  for (Component* c : found) out.push_back(dynamic_cast<T*>(c));
  return out;
}

}  // namespace mf
