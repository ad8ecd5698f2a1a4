/*
 * Builds the demo's ground and boundary walls; the drawn floor and the walls are placed from the
 * same centre and size, so they move together.
 */
#include "art/robot_props.h"
#include "platform/physics.h"
#include "scenes/showroom/showroom_demo_parts.h"

namespace mf {

void build_demo_arena(Scene& scene) {
  using namespace demo_layout;
  auto& ground = scene.create("ground");
  ground.add<PlaneCollider>();
  auto& floor = scene.create("floor", &ground);
  floor.transform().local_position = kArenaCentre;
  art::build_arena_floor(floor, kArenaSize);

  const float half_x = kArenaSize.x * 0.5f, half_z = kArenaSize.y * 0.5f;
  struct Wall {
    const char* name;
    Vec3 centre, size;
  };
  // With centre (1, 0, -5) and size 18 by 26, the side walls stand at x -8 and 10, the back at z
  // -18 and the front at z 8.
  const Wall walls[] = {
      {"wall_back", {kArenaCentre.x, 0, kArenaCentre.z - half_z}, {kArenaSize.x, 1.2f, 0.4f}},
      {"wall_left", {kArenaCentre.x - half_x, 0, kArenaCentre.z}, {0.4f, 1.2f, kArenaSize.y}},
      {"wall_right", {kArenaCentre.x + half_x, 0, kArenaCentre.z}, {0.4f, 1.2f, kArenaSize.y}},
      {"wall_front", {kArenaCentre.x, 0, kArenaCentre.z + half_z}, {kArenaSize.x, 0.5f, 0.4f}},
  };
  for (const Wall& w : walls) {
    auto& o = scene.create(w.name);
    o.transform().local_position = w.centre;
    art::build_arena_wall(o, w.size);
    auto& box = o.add<BoxCollider>();
    box.size = w.size;
    // The wall's origin lies at floor height, so the box is raised by half its own height: 0.6 for
    // a 1.2 wall.
    box.center = {0, w.size.y * 0.5f, 0};
  }
}

}  // namespace mf
