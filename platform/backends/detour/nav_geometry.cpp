/*
 * Gathers the world-space input of the nav-mesh bake. Collecting starts with the sources, each
 * appended as a quad or a box of triangles, and then adds the blockers, which bring no triangles,
 * just an outline and a height range. Helpers append to the NavGeometry they are given, so shapes
 * pile up in one object and indices must count from the vertices already there. The same x-z hull
 * serves both the top-face areas and the blocker outlines.
 */
#include "platform/backends/detour/nav_geometry.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/scene.h"

namespace mf::detour {
namespace {

Vec3 to_world_point(const Mat4& m, Vec3 p) { return Vec3(m * Vec4(p, 1.0f)); }

int push_vertex(NavGeometry& g, Vec3 p) {
  g.vertices.insert(g.vertices.end(), {p.x, p.y, p.z});
  return g.vertex_count() - 1;
}

Vec3 vertex(const NavGeometry& g, int i) { return {g.vertices[3 * i], g.vertices[3 * i + 1], g.vertices[3 * i + 2]}; }

// Adds a triangle whose winding makes its normal point along `outward` (the bake tells walkable
// faces from their normals, so a mirrored transform must not flip them).
void push_triangle(NavGeometry& g, int a, int b, int c, Vec3 outward) {
  const Vec3 normal = glm::cross(vertex(g, b) - vertex(g, a), vertex(g, c) - vertex(g, a));
  // Swapping two corners reverses the winding, which turns the normal round without moving the
  // triangle.
  if (glm::dot(normal, outward) < 0) std::swap(b, c);
  g.triangles.insert(g.triangles.end(), {a, b, c});
}

std::array<Vec3, 8> box_corners(const Mat4& to_world, Vec3 center, Vec3 size) {
  std::array<Vec3, 8> out;
  const Vec3 half = size * 0.5f;
  for (int i = 0; i < 8; ++i) {
    // The bit order must match the corner indices in kFaces: corner 5, binary 101, is +x, -y, +z.
    const Vec3 sign{(i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f};
    out[i] = to_world_point(to_world, center + sign * half);
  }
  return out;
}

// Positive when b lies to the left of the line from o to a, with x drawn rightwards and z upwards;
// zero when the three are in line.
float cross_2d(Vec3 o, Vec3 a, Vec3 b) { return (a.x - o.x) * (b.z - o.z) - (a.z - o.z) * (b.x - o.x); }

// Convex hull of points in the x-z plane (monotone chain).
std::vector<Vec3> hull_xz(std::vector<Vec3> points) {
  std::sort(points.begin(), points.end(), [](Vec3 a, Vec3 b) { return a.x < b.x || (a.x == b.x && a.z < b.z); });
  // Both chains are written into this one array, which ends up holding the closed outline.
  std::vector<Vec3> hull(points.size() * 2);
  std::size_t k = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    while (k >= 2 && cross_2d(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
    hull[k++] = points[i];
  }
  // The way back builds the other side; `lower` keeps it from popping corners that the first pass
  // settled.
  for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && cross_2d(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
    hull[k++] = points[i];
  }
  // The walk ends where it began, so the last entry repeats the first and is dropped.
  hull.resize(k > 0 ? k - 1 : 0);
  return hull;
}

// The area is that of the footprint, so a tilted shape counts by its shadow on the x-z plane,
// while the height is its highest corner.
template <class It>
TopFace top_face(It begin, It end) {
  const std::vector<Vec3> outline = hull_xz({begin, end});
  TopFace top;
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const Vec3 a = outline[i], b = outline[(i + 1) % outline.size()];
    // Shoelace formula: corners (0,0), (2,0), (2,3), (0,3) in x-z add 0, 3, 3 and 0, giving 6.
    top.area += 0.5f * (a.x * b.z - b.x * a.z);
  }
  top.area = std::abs(top.area);
  top.height = begin->y;
  for (It it = begin; it != end; ++it) top.height = std::max(top.height, it->y);
  return top;
}

}  // namespace

TopFace add_box(NavGeometry& g, const Mat4& to_world, Vec3 center, Vec3 size) {
  const auto corners = box_corners(to_world, center, size);
  // Taken before the pushes, so corner i becomes vertex base + i.
  const int base = g.vertex_count();
  for (Vec3 c : corners) push_vertex(g, c);
  const Vec3 middle = to_world_point(to_world, center);
  // Faces as corner-index quads; corner bit 0 is +x, bit 1 is +y, bit 2 is +z.
  static constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                       {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
  for (const auto& f : kFaces) {
    const Vec3 face_middle = (corners[f[0]] + corners[f[1]] + corners[f[2]] + corners[f[3]]) * 0.25f;
    // Measured between transformed points, so it still points out of the box when the matrix
    // rotates or mirrors it.
    const Vec3 outward = face_middle - middle;
    push_triangle(g, base + f[0], base + f[1], base + f[2], outward);
    push_triangle(g, base + f[0], base + f[2], base + f[3], outward);
  }
  return top_face(corners.begin(), corners.end());
}

TopFace add_quad(NavGeometry& g, const Mat4& to_world, Vec3 center, Vec3 size) {
  // The quad is flat in its local space: size.y plays no part.
  const Vec3 half{size.x * 0.5f, 0.0f, size.z * 0.5f};
  const int base = g.vertex_count();
  push_vertex(g, to_world_point(to_world, center + Vec3(-half.x, 0, -half.z)));
  push_vertex(g, to_world_point(to_world, center + Vec3(half.x, 0, -half.z)));
  push_vertex(g, to_world_point(to_world, center + Vec3(half.x, 0, half.z)));
  push_vertex(g, to_world_point(to_world, center + Vec3(-half.x, 0, half.z)));
  // The zero w leaves the translation out, as this is a direction.
  const Vec3 up = Vec3(to_world * Vec4(kUp, 0.0f));
  push_triangle(g, base, base + 1, base + 2, up);
  push_triangle(g, base, base + 2, base + 3, up);
  std::vector<Vec3> corners;
  for (int i = 0; i < 4; ++i) corners.push_back(vertex(g, base + i));
  return top_face(corners.begin(), corners.end());
}

void add_blocker(NavGeometry& g, const Mat4& to_world, Vec3 center, Vec3 size) {
  const auto corners = box_corners(to_world, center, size);
  NavBlockerShape shape;
  // The range covers the whole box, so a tilted blocker blocks its full height everywhere within
  // its outline.
  shape.y_min = corners[0].y;
  shape.y_max = corners[0].y;
  for (Vec3 c : corners) {
    shape.y_min = std::min(shape.y_min, c.y);
    shape.y_max = std::max(shape.y_max, c.y);
  }
  for (Vec3 c : hull_xz({corners.begin(), corners.end()})) shape.outline.insert(shape.outline.end(), {c.x, c.y, c.z});
  // Nine floats are three corners; a footprint that collapses to a line has fewer and is left out.
  if (shape.outline.size() >= 9) g.blockers.push_back(std::move(shape));
}

NavGeometry collect_scene_geometry() {
  NavGeometry g;
  // Below any real area, so that even a source with zero top area sets the reference height.
  float largest = -1;
  for (NavMeshSource* s : find_objects_of_type<NavMeshSource>()) {
    const Mat4 m = s->transform().local_to_world();
    const TopFace top = s->shape == NavMeshSource::Shape::Quad ? add_quad(g, m, s->center, s->size)
                                                               : add_box(g, m, s->center, s->size);
    // On equal areas the source found first keeps the reference height.
    if (top.area > largest) {
      largest = top.area;
      g.reference_height = top.height;
    }
  }
  for (NavMeshBlocker* b : find_objects_of_type<NavMeshBlocker>())
    add_blocker(g, b->transform().local_to_world(), b->center, b->size);
  return g;
}

}  // namespace mf::detour
