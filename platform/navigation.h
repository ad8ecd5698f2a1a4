#pragma once
// Navigation: a nav-mesh baked from the walkable geometry of the loaded scenes, and a crowd of
// agents that find paths on it, steer around each other and stop at their destinations.
//
// After every scene load the engine calls Navigation::scene_loaded(), which bakes one mesh from
// every shown NavMeshSource of the loaded scenes, minus the NavMeshBlocker boxes (grown by the
// agent radius, as are the outer edges). Once per frame, in the "crowd update and agent
// transforms" phase, Navigation::update() moves the crowd and puts every agent's object where
// its agent stands, turned towards where it walks.
//
//   auto& floor = scene.create("Floor");
//   floor.add<NavMeshSource>().size = {30, 0.2f, 30};
//   auto& unit = scene.create("Unit");
//   auto& agent = unit.add<NavMeshAgent>();
//   agent.set_destination({5, 0, 5});          // from the next frame on, the unit walks
//   if (agent.remaining_distance() < 2.0f) ... // along the path, units

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>

#include "platform/object.h"

namespace mf {

// Marks walkable geometry, in its object's space (the object's position, rotation and scale
// apply). Only shown and enabled sources count, and only when the mesh is (re)built.
class NavMeshSource : public Component {
 public:
  enum class Shape {
    Box,   // a solid box; its top face is walked on
    Quad,  // a flat rectangle in the object's x-z plane, facing the object's up
  };
  Shape shape = Shape::Box;
  Vec3 size{10.0f, 0.2f, 10.0f};  // full extents, units (a quad ignores y)
  Vec3 center{0.0f};              // centre of the shape in the object's space, units
};

// A box in its object's space where the mesh is cut out: agents walk around it, keeping their
// radius away. Baked with the mesh (moving it later changes nothing until the next build).
class NavMeshBlocker : public Component {
 public:
  Vec3 size{1.0f};     // full extents, units
  Vec3 center{0.0f};   // in the object's space, units
};

// How the mesh is baked. The defaults suit units about 1 unit wide and 2 tall.
struct NavMeshSettings {
  float cell_size = 0.2f;     // horizontal voxel size, units; smaller is finer and slower
  float cell_height = 0.2f;   // vertical voxel size, units
  float agent_radius = 0.5f;  // the mesh keeps this far from edges and blockers, units
  float agent_height = 2.0f;  // headroom a place needs to be walkable, units
  float max_climb = 0.4f;     // highest step walked up, units
  float max_slope = 45.0f;    // steepest walkable slope, degrees
};

// How carefully an agent picks a velocity that avoids its neighbours. Higher is smoother in a
// crowd and costs more (see bench/navigation_bench.cpp). Separation and collision resolution
// keep agents apart in every mode, None included.
enum class AvoidanceQuality { None, Low, Medium, High };

class NavMeshAgent;
struct NavigationState;

class Navigation {
 public:
  static constexpr int kMaxAgents = 512;          // agents on the mesh at once
  static constexpr float kMaxAgentRadius = 1.5f;  // larger radii are clamped, units

  Navigation();
  ~Navigation();
  Navigation(const Navigation&) = delete;
  Navigation& operator=(const Navigation&) = delete;

  // Steps the crowd by `dt` seconds and moves every agent's object. The engine calls it once
  // per frame; it allocates nothing.
  void update(float dt);
  // Called by the engine after a scene is built and awake: same as build().
  void scene_loaded();
  // Bakes the mesh from the shown NavMeshSources of the loaded scenes and puts every agent that
  // is on back on it (at its object's position, keeping its destination). Returns false, and
  // leaves no mesh, when there is no walkable geometry or the bake fails (logged).
  bool build();

  NavMeshSettings settings;  // read by the next build()

  bool has_mesh() const;
  int polygon_count() const;
  int agent_count() const;  // agents on the mesh now
  // The point of the mesh nearest to `point`, searching `search` units around it on each axis;
  // nothing when there is no mesh or nothing that near.
  std::optional<Vec3> nearest_point(Vec3 point, float search = 5.0f) const;

 private:
  friend class NavMeshAgent;
  std::unique_ptr<NavigationState> state_;
};

// Moves its object on the nav-mesh. While it is on (enabled, its object shown, and a mesh
// exists) it is a member of the crowd; switching it off (set_enabled(false) or hiding the
// object) takes it out and forgets its destination, so it stays where it is. Switching it on
// again puts it at its object's current position, moved onto the mesh.
class NavMeshAgent final : public Component {
 public:
  float speed = 3.5f;            // top speed, units/s
  float acceleration = 8.0f;     // units/s^2
  float angular_speed = 120.0f;  // turn rate towards the velocity, degrees/s
  float stopping_distance = 0;   // slows and stops this far from the destination, units
  float radius = 0.5f;           // neighbours keep this far from its centre, units (<= 1.5)
  float height = 2.0f;           // units
  float base_offset = 0;         // height of the object's origin above the mesh, units
  bool update_rotation = true;   // turn the object (about its up axis) towards its velocity
  AvoidanceQuality avoidance = AvoidanceQuality::Low;

  // Sends the agent to the point of the mesh nearest to `point`. False when the agent is off or
  // no mesh is near the point; then the old destination (if any) is kept. Cheap to call every
  // frame to follow a moving point.
  bool set_destination(Vec3 point);
  // On and has a destination (true even after arriving, until reset_path or switching off).
  bool has_path() const;
  // Distance along the path from the agent to its destination, units; infinity without a
  // path. While a new path is being found it reads the straight-line distance.
  float remaining_distance() const;
  // remaining_distance() < `limit`, told without walking the path when the straight line to the
  // destination is already well past the limit (a path is never shorter than that line).
  bool remaining_distance_below(float limit) const;
  // Forgets the destination; the agent slows down and stands.
  void reset_path();
  bool is_on() const;
  // Moves the agent and its object at once to the mesh point nearest to `position`, keeping
  // its destination. False (nothing moves) when the agent is off or no mesh is near.
  bool warp(Vec3 position);
  Vec3 velocity() const;     // units/s; zero when off
  Vec3 destination() const;  // the destination on the mesh; the agent's position without one

  ~NavMeshAgent() override;
  void on_enable() override;
  void on_disable() override;

 private:
  friend class Navigation;
  friend struct NavigationState;
  Navigation* navigation_ = nullptr;  // set while registered with the service
  int crowd_index_ = -1;              // slot in the crowd while on the mesh
  bool has_destination_ = false;
  Vec3 destination_{0.0f};
  // The last point asked for and where it lies on the mesh: units chasing a standing target ask
  // for the same point every frame, and the nearest-polygon search is most of that call.
  struct Asked {
    Vec3 point{0.0f};
    Vec3 on_mesh{0.0f};
    std::uint64_t polygon = 0;  // 0: nothing kept
    std::uint32_t mesh = 0;     // the mesh build it was found on
  } asked_;
};

inline constexpr float kNoPath = std::numeric_limits<float>::infinity();

}  // namespace mf
