// Colliders and bodies joining and leaving the world, and which Bullet object each collider
// belongs to.

#include <algorithm>

#include "platform/backends/bullet/convert.h"
#include "platform/backends/bullet/physics_impl.h"

namespace mf::detail {

namespace {

// Moves the slot out of its list by swapping it with the last entry, so removal costs no shifting
// but changes the order of the list. A slot that is not in the list is left alone. With defer set,
// ownership passes to the dead list and raw pointers to the slot stay valid until free_dead.
template <class Slot>
void erase_slot(std::vector<std::unique_ptr<Slot>>& live, std::vector<std::unique_ptr<Slot>>& dead,
                Slot* slot, bool defer) {
  auto it = std::find_if(live.begin(), live.end(), [&](auto& p) { return p.get() == slot; });
  if (it == live.end()) return;
  // The contact dispatch may still hold pointers to it: free it once the dispatch is over.
  if (defer) dead.push_back(std::move(*it));
  std::swap(*it, live.back());
  live.pop_back();
}

}  // namespace

// The component's link doubles as the "already registered" mark, so adding twice does nothing. No
// Bullet object is made here: the dirty flag makes the next sync pick a placement, and the object
// or compound child is built after that.
void PhysicsImpl::add(Collider& collider) {
  ColliderSlot*& link = PhysicsAccess::slot(collider);
  if (link) return;
  auto slot = std::make_unique<ColliderSlot>();
  slot->owner = this;
  // Colliders and bodies draw from the same counter, so a collider and a body do not share an id.
  slot->id = next_id_++;
  slot->collider = &collider;
  link = slot.get();
  colliders_.push_back(std::move(slot));
  structure_dirty_ = true;
}

// The link is cleared first, so the component can be added again at once with a new slot. The
// Bullet object and shape go before the slot does, and remembered pairs go too, since they compare
// raw slot pointers that must not outlive it.
void PhysicsImpl::remove(Collider& collider) {
  ColliderSlot*& link = PhysicsAccess::slot(collider);
  ColliderSlot* slot = link;
  if (!slot) return;
  link = nullptr;
  detach(*slot);
  slot->collider = nullptr;
  forget_pairs_of(slot);
  erase_slot(colliders_, dead_colliders_, slot, dispatching_);
}

// The body starts with an empty compound and stays out of the world until a sync gives it
// children. Velocities and the sleep state kept on the component are restored here, which lets a
// body be removed and added again without losing its motion.
void PhysicsImpl::add(Rigidbody& rigidbody) {
  BodySlot*& link = PhysicsAccess::slot(rigidbody);
  if (link) return;
  auto slot = std::make_unique<BodySlot>();
  slot->owner = this;
  slot->id = next_id_++;
  slot->rigidbody = &rigidbody;
  btRigidBody::btRigidBodyConstructionInfo info(rigidbody.mass, nullptr, &slot->compound);
  slot->body = std::make_unique<btRigidBody>(info);
  // The pointer and the tag go together: collider_of reads the tag to know which slot type to cast
  // the pointer to.
  slot->body->setUserPointer(slot.get());
  slot->body->setUserIndex(kTagBody);
  slot->body->setLinearVelocity(to_bt(PhysicsAccess::stored_velocity(rigidbody)));
  slot->body->setAngularVelocity(to_bt(PhysicsAccess::stored_angular_velocity(rigidbody)));
  if (PhysicsAccess::stored_sleeping(rigidbody)) slot->body->setActivationState(ISLAND_SLEEPING);
  link = slot.get();
  bodies_.push_back(std::move(slot));
  structure_dirty_ = true;
}

void PhysicsImpl::remove(Rigidbody& rigidbody) {
  BodySlot*& link = PhysicsAccess::slot(rigidbody);
  BodySlot* body = link;
  if (!body) return;
  link = nullptr;
  // Keep what the game set, for when the body comes back.
  PhysicsAccess::stored_velocity(rigidbody) = to_glm(body->body->getLinearVelocity());
  PhysicsAccess::stored_angular_velocity(rigidbody) = to_glm(body->body->getAngularVelocity());
  PhysicsAccess::stored_sleeping(rigidbody) = body->body->getActivationState() == ISLAND_SLEEPING;
  // The velocities above are read while the Bullet body is still intact. From here on it is taken
  // apart.
  remove_from_world(*body);
  // This catches compound children as well as triggers riding on the body. Their placement drops
  // to None, so the next reassign gives them a new home: another body further up the hierarchy, or
  // a static object.
  for (auto& slot : colliders_)
    if (slot->body == body) detach(*slot);
  body->children.clear();
  body->rigidbody = nullptr;
  // sync and write_back walk write_order_ through raw pointers, so the body must leave it now and
  // not wait for the next reassign.
  write_order_.erase(std::remove(write_order_.begin(), write_order_.end(), body), write_order_.end());
  erase_slot(bodies_, dead_bodies_, body, dispatching_);
  structure_dirty_ = true;
}

// Walks from the collider's own object towards the root and returns the nearest registered body. A
// Rigidbody without a slot is passed over, so the search goes on to the ancestors.
BodySlot* PhysicsImpl::owner_body(const Collider& collider) {
  for (const GameObject* o = &collider.object(); o; o = o->parent())
    if (auto* rb = o->get<Rigidbody>())
      if (BodySlot* slot = PhysicsAccess::slot(*rb)) return slot;
  return nullptr;
}

// Returns a slot to the unplaced state. A compound child also empties its body's compound and
// marks it dirty, which leaves the siblings placed but out of the world until the body is rebuilt.
void PhysicsImpl::detach(ColliderSlot& slot) {
  if (slot.placement == Placement::Child && slot.body) {
    BodySlot& body = *slot.body;
    // The compound must not keep a shape that may be freed: empty it now, rebuild at the sync.
    remove_from_world(body);
    while (body.compound.getNumChildShapes() > 0)
      body.compound.removeChildShapeByIndex(body.compound.getNumChildShapes() - 1);
    body.children.erase(std::remove(body.children.begin(), body.children.end(), &slot),
                        body.children.end());
    body.dirty = true;
  }
  // The order matters: the world lets go of the object, then the object is destroyed, and last the
  // shape it points to.
  remove_from_world(slot);
  slot.object.reset();
  slot.shape.reset();
  slot.placement = Placement::None;
  slot.body = nullptr;
  // A zero matrix equals no real object transform, whose last element is 1, so the next sync
  // treats the slot as moved and works out its scale again.
  slot.world = Mat4(0.0f);
}

// Compares where each collider belongs with where it is and moves those that differ. Solid
// colliders under a body join its compound, triggers under a body get a kinematic object of their
// own, and the rest are static. Planes are static even under a body.
void PhysicsImpl::reassign() {
  structure_dirty_ = false;
  for (auto& owned : colliders_) {
    ColliderSlot& slot = *owned;
    const Collider& c = *slot.collider;
    BodySlot* body = owner_body(c);
    Placement want;
    if (c.shape() == ColliderShape::Plane) {
      want = Placement::Static;
      body = nullptr;
    } else if (c.is_trigger) {
      want = body ? Placement::Kinematic : Placement::Static;
    } else {
      want = body ? Placement::Child : Placement::Static;
    }
    // The trigger flag is compared as well: a static collider that becomes a trigger keeps its
    // placement, but its object needs other collision flags and so has to be made anew.
    if (want == slot.placement && body == slot.body && c.is_trigger == slot.trigger) continue;
    detach(slot);
    slot.placement = want;
    slot.body = body;
    slot.trigger = c.is_trigger;
    if (want == Placement::Child) {
      body->children.push_back(&slot);
      remove_from_world(*body);
      body->dirty = true;
    }
  }
  // Rebuilt from scratch, sorted by the number of ancestors, so that a parent body comes before
  // the bodies below it. The stable sort keeps bodies_ order among equal depths.
  write_order_.clear();
  for (auto& body : bodies_) {
    body->depth = 0;
    for (const GameObject* o = body->rigidbody->object().parent(); o; o = o->parent()) ++body->depth;
    write_order_.push_back(body.get());
  }
  std::stable_sort(write_order_.begin(), write_order_.end(),
                   [](const BodySlot* a, const BodySlot* b) { return a->depth < b->depth; });
}

// For a body, index is the compound child that was hit. It can be used directly because
// rebuild_body adds shapes in the order of children. An index out of range, such as -1, falls back
// to the first child.
ColliderSlot* PhysicsImpl::collider_of(const btCollisionObject* object, int index) const {
  if (object->getUserIndex() == kTagCollider)
    return static_cast<ColliderSlot*>(object->getUserPointer());
  if (object->getUserIndex() != kTagBody) return nullptr;
  auto* body = static_cast<BodySlot*>(object->getUserPointer());
  if (body->children.empty()) return nullptr;
  if (index >= 0 && index < static_cast<int>(body->children.size())) return body->children[index];
  return body->children.front();
}

void PhysicsImpl::forget_pairs_of(const ColliderSlot* slot) {
  std::erase_if(touching_, [&](const TouchingPair& p) { return p.a == slot || p.b == slot; });
}

// Destroys the parked slots together with the Bullet objects they own, so it must not run while a
// contact dispatch is still going on.
void PhysicsImpl::free_dead() {
  dead_colliders_.clear();
  dead_bodies_.clear();
}

void PhysicsImpl::add_to_world(ColliderSlot& slot) {
  if (slot.in_world || !slot.object) return;
  int group = static_cast<int>(layer_bit(slot.layer & 31));
  int mask = static_cast<int>(filter_mask(slot.layer));
  world_.addCollisionObject(slot.object.get(), group, mask);
  slot.in_world = true;
  // Bullet keeps the mask it was given here. Remembering the generation lets the next sync notice
  // that the filters changed and add the object again.
  slot.filter_generation = filter_generation_;
}

void PhysicsImpl::remove_from_world(ColliderSlot& slot) {
  if (!slot.in_world) return;
  world_.removeCollisionObject(slot.object.get());
  slot.in_world = false;
}

void PhysicsImpl::add_to_world(BodySlot& body) {
  // A body without colliders stays out of the world, so it is neither simulated nor written back.
  if (body.in_world || body.children.empty()) return;
  int group = static_cast<int>(layer_bit(body.settings.layer & 31));
  int mask = static_cast<int>(filter_mask(body.settings.layer));
  world_.addRigidBody(body.body.get(), group, mask);
  body.in_world = true;
  body.filter_generation = filter_generation_;
}

void PhysicsImpl::remove_from_world(BodySlot& body) {
  if (!body.in_world) return;
  world_.removeRigidBody(body.body.get());
  body.in_world = false;
}

}  // namespace mf::detail
