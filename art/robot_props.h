#pragma once
// The showroom's props around the robots: the swatch drums, laser beams, hit flashes and sparks,
// the weapon pick-up and part pick-up stands, the turntable and the demo arena's pieces.

#include <memory>
#include <vector>

#include "platform/render.h"
#include "platform/scene.h"

namespace mf::art {

// An eight-faced drum along the local x axis; face k (normal at 90 - 45 k degrees about x from
// +z) wears materials[k]. `length` and `radius` in world units.
void build_swatch_drum(GameObject& drum, const std::vector<std::shared_ptr<Material>>& materials, float length = 0.3f,
                       float radius = 0.16f);

// Beams along +z whose length is 1 / 0.39 units at scale 1, so a z scale of 0.39 x distance
// reaches a point that far away. Each copy removes itself after a second at the latest.
Template laser_beam_template(Vec4 colour, float thickness = 0.05f);
// Beams that come in from off to the left and end at the copy's origin (the showroom's hits).
Template incoming_beam_template(Vec4 colour, bool zigzag);
// A short flash with a ring of specks, and a spray of sparks; both remove themselves.
Template impact_template(Vec4 colour);
Template sparks_template(Vec4 colour);

// The customiser's round stage and the wall behind it.
void build_turntable(GameObject& stage);
void build_showroom_backdrop(GameObject& wall);
// The demo arena: a tiled floor of `size` (x, z) and its low walls, drawn on `root`.
void build_arena_floor(GameObject& floor, Vec2 size);
void build_arena_wall(GameObject& wall, Vec3 size);
void build_pedestal(GameObject& pedestal, Vec4 trim);
// A glowing ring that marks a pick-up.
void build_pickup_ring(GameObject& ring, Vec4 colour);

}  // namespace mf::art
