// Routines (coroutines owned by components) and named delayed calls.
#include <algorithm>

#include "platform/backends/core/engine_state.h"
#include "platform/log.h"
#include "platform/time.h"

namespace mf {

namespace {

// Slack in seconds for sums of frame times: a wait due at 2.5 is over when the clock reads
// 2.4999999995.
constexpr double kEpsilon = 1e-9;

// A wait set in frame 10 is first looked at in frame 11, even if its time has already passed.
bool wait_over(const RoutineWait& w) {
  auto& c = state().clock;
  // Every wait yields at least until the next frame, so a zero wait cannot spin.
  if (w.kind != RoutineWait::Kind::None && c.frame <= w.set_frame) return false;
  switch (w.kind) {
    case RoutineWait::Kind::None:
    case RoutineWait::Kind::Frame: return true;
    case RoutineWait::Kind::GameTime: return c.time + kEpsilon >= w.until;
    case RoutineWait::Kind::RealTime: return c.unscaled_time + kEpsilon >= w.until;
  }
  return true;
}

// Follows the chain of nested routines to the innermost unfinished one, the only one that may be
// resumed. A finished inner routine is passed over, so its outer one carries on.
Routine::Handle deepest(Routine::Handle h) {
  while (h.promise().inner && !h.promise().inner.done()) h = h.promise().inner;
  return h;
}

// Entries stay in id order (appended with rising ids, erased in place), so a binary search finds one.
RoutineEntry* find_entry(RoutineId id) {
  auto& list = state().routines;
  auto it = std::lower_bound(list.begin(), list.end(), id, [](const RoutineEntry& r, RoutineId v) { return r.id < v; });
  return it != list.end() && it->id == id ? &*it : nullptr;
}

// How many resume() calls are on the stack; more than one when a routine starts another. While it
// is above zero reap() does nothing, because destroying a coroutine that is not suspended is
// undefined behaviour.
int executing = 0;

// Runs a routine until it waits or ends. Returns false once it has ended or was stopped.
bool drive(RoutineId id) {
  while (true) {
    // Looked up afresh on every pass: the resumed code may start routines, which can move the
    // entries, or stop this one, which marks it dead.
    RoutineEntry* e = find_entry(id);
    if (!e || e->dead) return false;
    Routine::Handle root = e->root;
    Routine::Handle h = deepest(root);
    if (h.done()) {
      if (h == root) return false;
      h.promise().outer.promise().inner = {};
      continue;
    }
    if (!wait_over(h.promise().wait)) return true;
    // Cleared before resuming, so that a wait already served is not tested again on the next pass.
    h.promise().wait = RoutineWait{};
    ++executing;
    h.resume();
    --executing;
  }
}

void reap() {
  if (executing > 0) return;
  auto& list = state().routines;
  for (auto& r : list)
    if (r.dead && r.root) {
      r.root.destroy();
      r.root = {};
    }
  // remove_if keeps the order of the remaining entries, which find_entry's binary search relies
  // on.
  list.erase(std::remove_if(list.begin(), list.end(), [](const RoutineEntry& r) { return r.dead; }), list.end());
}

}  // namespace

WaitAwaiter wait_seconds(float seconds) {
  auto& c = state().clock;
  return {RoutineWait{RoutineWait::Kind::GameTime, c.time + seconds, c.frame}};
}
WaitAwaiter wait_frame() {
  auto& c = state().clock;
  return {RoutineWait{RoutineWait::Kind::Frame, 0, c.frame}};
}
// The deadline is taken from unscaled_time, the same clock that wait_over compares it with.
WaitAwaiter wait_realtime(float seconds) {
  auto& c = state().clock;
  return {RoutineWait{RoutineWait::Kind::RealTime, c.unscaled_time + seconds, c.frame}};
}

// Runs the routine's first step at once, before returning. The id may therefore name a routine
// that has already ended; stopping it then does nothing. A return of 0 means that nothing was
// started.
RoutineId Component::start_routine(Routine routine) {
  auto& s = state();
  Routine::Handle h = routine.release();
  if (!h) return 0;
  if (destroyed_ || !object_->active_in_hierarchy()) {
    Debug::warning("routine not started: " + object_->name + " is hidden");
    // release() took the coroutine out of `routine`, so it has to be destroyed by hand on this
    // path.
    h.destroy();
    return 0;
  }
  RoutineId id = s.next_routine++;
  // The entry must be in the list before drive(), which finds the routine by its id.
  s.routines.push_back(RoutineEntry{id, this, h, false});
  ++s.timers_added;
  if (!drive(id))
    if (RoutineEntry* e = find_entry(id)) e->dead = true;
  // During the routine phase dead entries stay in the list; run_routine_phase reaps them at its
  // end.
  if (!s.in_routine_phase) reap();
  return id;
}

// Stops only routines this component owns. A routine may stop itself: it is just marked, runs on
// to its next suspension, and drive() then sees the mark.
void Component::stop_routine(RoutineId id) {
  auto& s = state();
  for (auto& r : s.routines)
    if (r.id == id && r.owner == this) r.dead = true;
  if (!s.in_routine_phase) reap();
}

void Component::stop_all_routines() { core::Lifecycle::stop_routines_of(*this); }

void core::Lifecycle::stop_routines_of(Component& c) {
  auto& s = state();
  bool any = false;
  for (auto& r : s.routines)
    if (r.owner == &c && !r.dead) r.dead = any = true;
  if (any && !s.in_routine_phase) reap();
}

void Component::invoke(std::string name, float delay, std::function<void()> call) {
  auto& s = state();
  s.invokes.push_back(InvokeEntry{Handle<Component>(this), std::move(name), s.clock.time + delay, s.clock.frame,
                                  std::move(call), false});
  ++s.timers_added;
}

// Marks entries and leaves them in place, since a delayed call may cancel others while
// run_delayed_calls walks the list by index.
void Component::cancel_invoke(std::string_view name) {
  for (auto& i : state().invokes)
    if (i.owner == this && i.name == name) i.dead = true;
}

void Component::cancel_all_invokes() { core::Lifecycle::drop_invokes_of(*this); }

bool Component::is_invoking(std::string_view name) const {
  for (auto& i : state().invokes)
    if (!i.dead && i.owner.get() == this && i.name == name) return true;
  return false;
}

void core::Lifecycle::drop_invokes_of(Component& c) {
  for (auto& i : state().invokes)
    if (i.owner == &c) i.dead = true;
}

namespace core {

void run_routine_phase() {
  auto& s = state();
  s.in_routine_phase = true;
  // Routines started during this phase already ran their first step; they wait for later frames.
  std::vector<RoutineId> ids;
  // Ids are copied because a step may add entries and so move the list. An id whose entry has died
  // by its turn makes drive() return false at once.
  ids.reserve(s.routines.size());
  for (auto& r : s.routines) ids.push_back(r.id);
  for (RoutineId id : ids)
    if (!drive(id))
      if (RoutineEntry* e = find_entry(id)) e->dead = true;
  s.in_routine_phase = false;
  reap();
}

void run_delayed_calls() {
  auto& s = state();
  auto& c = s.clock;
  // The count is fixed up front, so calls added by these calls are left for a later run.
  std::size_t n = s.invokes.size();
  for (std::size_t i = 0; i < n; ++i) {
    InvokeEntry& e = s.invokes[i];
    // A call invoked in frame 10 with delay 0 is skipped in frame 10 and can run from frame 11.
    if (e.dead || e.set_frame >= c.frame || c.time + kEpsilon < e.due) continue;
    // Marked before it runs, so the call sees is_invoking() false for itself and may invoke the
    // same name again.
    e.dead = true;
    // The owner has been destroyed: the call is dropped without running.
    if (!e.owner) continue;
    auto call = std::move(e.call);
    call();  // may push new invokes: `e` must not be used after this
  }
  s.invokes.erase(std::remove_if(s.invokes.begin(), s.invokes.end(), [](const InvokeEntry& e) { return e.dead; }),
                  s.invokes.end());
}

void drop_all_routines() {
  auto& s = state();
  for (auto& r : s.routines) r.dead = true;
  // reap() frees only entries marked dead, hence the loop before it.
  reap();
  s.invokes.clear();
}

}  // namespace core
}  // namespace mf
