// The component lifecycle: awake deferral, activation, destruction.
#include <algorithm>

#include "platform/backends/core/engine_state.h"
#include "platform/scene.h"

namespace mf::core {

namespace {
// A list lent to one destroy and taken back after it: a scene unload lists thousands of objects
// and components, and growing and freeing lists that long on every destroy cost more than the
// walk that fills them. A destroy that a callback starts inside another borrows a list of its own.
template <class T>
class LentList {
 public:
  LentList() {
    auto& spare = spares();
    if (!spare.empty()) {
      list_ = std::move(spare.back());
      spare.pop_back();
    }
  }
  ~LentList() {
    list_.clear();
    spares().push_back(std::move(list_));
  }
  LentList(const LentList&) = delete;
  LentList& operator=(const LentList&) = delete;
  std::vector<T>& operator*() { return list_; }
  std::vector<T>* operator->() { return &list_; }

 private:
  static std::vector<std::vector<T>>& spares() {
    thread_local std::vector<std::vector<T>> lists;
    return lists;
  }
  std::vector<T> list_;
};

// Lists a subtree's objects depth first and their components in that order, marking each object
// with `mark` on the way: one walk over objects that a scene unload has by the thousand.
void collect_subtree(GameObject& root, unsigned long long mark, std::vector<GameObject*>& objects,
                     std::vector<Component*>& comps) {
  objects.push_back(&root);
  Lifecycle::set_doomed(root, mark);
  for (const auto& c : root.components()) comps.push_back(c.get());
  for (GameObject* c : root.children()) collect_subtree(*c, mark, objects, comps);
}

// Depth first from `root`, children in sibling order: `visit` says whether to keep the object
// (and go below it), `enter` whether to go into a child at all. Returns the kept objects in the
// order visited.
template <class Visit, class Enter>
std::vector<GameObject*> walk_subtree(GameObject& root, Visit visit, Enter enter) {
  std::vector<GameObject*> kept;
  std::vector<GameObject*> stack{&root};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    if (!visit(*o)) continue;
    kept.push_back(o);
    const auto& children = o->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
      if (enter(**it)) stack.push_back(*it);
  }
  return kept;
}

// Moves the owning pointers of the objects marked with `mark` out of `owned` into `taken`, in the order they
// had there. The search stops once `count` are found, so it starts at the end where they most
// likely are: objects destroyed during play are mostly young ones (coin texts, effects), a scene
// unload takes the oldest root first. A marked object that a callback already freed is simply
// not found; a mark is never reused, so an object a callback took out of the way keeps nothing.
void take_owned(std::vector<std::unique_ptr<GameObject>>& owned, unsigned long long mark, std::size_t count,
                Lifecycle::Search search, std::vector<std::unique_ptr<GameObject>>& taken) {
  taken.reserve(count);
  const std::size_t n = owned.size();
  std::size_t first = n, last = 0;
  for (std::size_t k = 0; k < n && taken.size() < count; ++k) {
    const std::size_t i = search == Lifecycle::Search::FromFront ? k : n - 1 - k;
    if (!owned[i] || Lifecycle::doomed_by(*owned[i]) != mark) continue;
    taken.push_back(std::move(owned[i]));
    first = std::min(first, i);
    last = std::max(last, i);
  }
  if (taken.empty()) return;
  if (search == Lifecycle::Search::FromBack) std::reverse(taken.begin(), taken.end());
  auto from = owned.begin() + static_cast<std::ptrdiff_t>(first);
  auto to = owned.begin() + static_cast<std::ptrdiff_t>(last + 1);
  owned.erase(std::remove(from, to, nullptr), to);
}
// The components that own a live routine or invoke. Stopping a component's routines and invokes
// scans all of them, so a large subtree (a scene unload) asks this first and scans only for the
// few owners. Anything added since the list was made (a callback may start a routine on a
// component further down the subtree) makes it again.
class TimerOwners {
 public:
  bool may_own(const Component& c) {
    auto& s = state();
    if (!made_ || seen_added_ != s.timers_added) make();
    return std::binary_search(owners_.begin(), owners_.end(), &c);
  }

 private:
  void make() {
    auto& s = state();
    owners_.clear();
    for (const RoutineEntry& r : s.routines)
      if (!r.dead) owners_.push_back(r.owner);
    for (const InvokeEntry& i : s.invokes)
      if (const Component* owner = i.owner.get(); owner && !i.dead) owners_.push_back(owner);
    std::sort(owners_.begin(), owners_.end());
    seen_added_ = s.timers_added;
    made_ = true;
  }
  std::vector<const Component*> owners_;
  std::uint64_t seen_added_ = 0;
  bool made_ = false;
};
}  // namespace

void Lifecycle::register_component(Component& c) {
  auto& s = state();
  c.slot_ = s.components.size();
  s.components.push_back(&c);
  if (c.updates_) {
    c.update_slot_ = s.updaters.size();
    s.updaters.push_back({&c});
    s.mark_live(c.update_slot_, false);
    s.picture_only_updaters.set(c.update_slot_, c.picture_only_);
  }
  if (c.class_ >= s.by_class.size()) s.by_class.resize(c.class_ + 1);
  auto& same = s.by_class[c.class_];
  c.class_slot_ = same.size();
  same.push_back(&c);
}

void Lifecycle::mark_updating(Component& c) {
  auto& s = state();
  if (c.updates_ && c.update_slot_ < s.updaters.size() && s.updaters[c.update_slot_].component == &c)
    s.mark_live(c.update_slot_, c.started_ && c.enabled_ && c.object_->active_hierarchy_);
}

void Lifecycle::unregister_component(Component& c) {
  auto& s = state();
  if (c.slot_ < s.components.size() && s.components[c.slot_] == &c) {
    s.components[c.slot_] = nullptr;
    ++s.dead_slots;
  }
  if (c.updates_ && c.update_slot_ < s.updaters.size() && s.updaters[c.update_slot_].component == &c) {
    s.updaters[c.update_slot_] = {};
    s.mark_live(c.update_slot_, false);
    ++s.dead_update_slots;
  }
  if (c.class_ < s.by_class.size()) {
    auto& same = s.by_class[c.class_];
    if (c.class_slot_ < same.size() && same[c.class_slot_] == &c) {
      same[c.class_slot_] = same.back();
      same[c.class_slot_]->class_slot_ = c.class_slot_;
      same.pop_back();
    }
  }
}

void Lifecycle::components_of_type(std::vector<signed char>& known, bool (*test)(Component&), bool include_hidden,
                                   bool first_only, std::vector<Component*>& out) {
  auto& s = state();
  Component* first = nullptr;
  auto take = [&](Component* c) {
    if (!include_hidden && !c->active_and_enabled()) return;
    if (!first_only)
      out.push_back(c);
    else if (!first || c->slot_ < first->slot_)
      first = c;
  };
  if (known.size() < s.by_class.size()) known.resize(s.by_class.size(), -1);
  for (std::size_t k = 0; k < s.by_class.size(); ++k) {
    const auto& same = s.by_class[k];
    if (same.empty()) continue;
    if (k == 0) {  // components of no known class are asked one by one
      for (Component* c : same)
        if (test(*c)) take(c);
      continue;
    }
    if (known[k] < 0) known[k] = test(*same.front()) ? 1 : 0;
    if (known[k])
      for (Component* c : same) take(c);
  }
  if (first_only) {
    if (first) out.push_back(first);
    return;
  }
  std::sort(out.begin(), out.end(), [](Component* a, Component* b) { return a->slot_ < b->slot_; });
}

void Lifecycle::awake_component(Component& c) {
  auto& s = state();
  if (s.defer_awake > 0) {
    s.pending_awake.emplace_back(&c);
    return;
  }
  if (c.destroyed_ || !c.object_->active_in_hierarchy()) return;
  if (!c.awoken_) {
    c.awoken_ = true;
    c.awake();
    if (c.destroyed_) return;
    s.to_start.emplace_back(&c);
  }
  if (c.enabled_ && !c.enabled_notified_ && c.object_->active_in_hierarchy()) {
    c.enabled_notified_ = true;
    c.on_enable();
  }
}

void Lifecycle::flush_pending_awake() {
  auto& s = state();
  while (!s.pending_awake.empty() && s.defer_awake == 0) {
    auto batch = std::move(s.pending_awake);
    s.pending_awake.clear();
    for (auto& h : batch)
      if (Component* c = h.get()) awake_component(*c);
  }
}

void Lifecycle::activate_subtree(GameObject& root) {
  // Only the part of the subtree that is shown by itself becomes active.
  std::vector<GameObject*> objects = walk_subtree(root, [](GameObject& o) {
    o.active_hierarchy_ = true;
    return true;
  }, [](const GameObject& child) { return child.active_self_; });
  std::vector<Handle<Component>> comps;
  for (GameObject* o : objects)
    for (auto& c : o->components_) {
      mark_updating(*c);
      comps.emplace_back(c.get());
    }
  for (auto& h : comps)
    if (Component* c = h.get())
      if (c->object_->active_hierarchy_) awake_component(*c);
}

void Lifecycle::deactivate_subtree(GameObject& root) {
  std::vector<GameObject*> objects = walk_subtree(root, [](GameObject& o) {
    if (!o.active_hierarchy_) return false;
    o.active_hierarchy_ = false;
    return true;
  }, [](const GameObject&) { return true; });
  std::vector<Handle<Component>> comps;
  for (GameObject* o : objects)
    for (auto& c : o->components_) {
      mark_updating(*c);
      comps.emplace_back(c.get());
    }
  for (auto& h : comps) {
    Component* c = h.get();
    if (!c) continue;
    stop_routines_of(*c);
    if (c->enabled_notified_) {
      c->enabled_notified_ = false;
      c->on_disable();
    }
  }
}

void Lifecycle::destroy_component_now(Component& c) {
  if (c.destroyed_) return;
  if (c.enabled_notified_) {
    c.enabled_notified_ = false;
    c.on_disable();
  }
  stop_routines_of(c);
  drop_invokes_of(c);
  if (c.awoken_) c.on_destroy();
  c.destroyed_ = true;
  unregister_component(c);
  auto& list = c.object_->components_;
  auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; });
  if (it != list.end()) list.erase(it);
}

void Lifecycle::destroy_object_now(GameObject& object, Search search) {
  static unsigned long long destroys = 0;
  const unsigned long long mark = ++destroys;
  LentList<GameObject*> objects_list;
  LentList<Component*> comps_list;
  std::vector<GameObject*>& objects = *objects_list;
  std::vector<Component*>& comps = *comps_list;
  collect_subtree(object, mark, objects, comps);  // all alive here, before any callback
  constexpr std::size_t kFewComponents = 16;  // below this, scanning for each is cheaper
  TimerOwners owners;
  for (Component* c : comps) {
    if (comps.size() < kFewComponents || owners.may_own(*c)) {
      stop_routines_of(*c);
      drop_invokes_of(*c);
    }
    if (c->enabled_notified_) {
      c->enabled_notified_ = false;
      c->on_disable();
    }
  }
  for (Component* c : comps) {
    if (c->awoken_ && !c->destroyed_) c->on_destroy();
    c->destroyed_ = true;
    unregister_component(*c);
  }
  Scene& scene = object.scene();
  auto& siblings = object.parent() ? object.parent()->children_ : scene.roots_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), &object), siblings.end());
  // Erasing the unique_ptrs frees the objects (children included) and their components, in
  // creation order.
  LentList<std::unique_ptr<GameObject>> graveyard;
  take_owned(scene.objects_, mark, objects.size(), search, *graveyard);
  graveyard->clear();
}

void Lifecycle::unload_scene(std::unique_ptr<Scene>& scene) {
  if (!scene) return;
  auto roots = scene->roots_;
  // Roots go in creation order, so each one's objects are at the front of what is left.
  for (GameObject* r : roots) destroy_object_now(*r, Search::FromFront);
  scene.reset();
}

}  // namespace mf::core
