/*
 * Turns calls for simple shapes into one indexed mesh with a position, normal, colour and texture
 * coordinate per vertex. Shapes work out their corners in builder space and mostly hand them to
 * triangle(), often through quad() or facing(); smooth spheres and cylinder sides write vertices
 * directly. Both paths end in vertex() and add_indices(), which store data or, while measuring,
 * update bounds and counters. Colour, placement and mode flags affect what is drawn after they are
 * set. build() merges equal vertices, then build_unshared() closes the slots and empties the mesh,
 * while colour, placement and modes stay in force.
 */
#include "art/mesh_builder.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <map>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

namespace mf::art {
namespace {
constexpr float kTau = 6.2831853f;
}

MeshBuilder& MeshBuilder::color(Vec4 rgba) {
  color_ = rgba;
  return *this;
}

// Replaces the previous placement; calls do not stack. Scale acts first, then rotation, then
// translation. Normals need the inverse transpose to stay perpendicular: with scale (2,1,1) the
// normal (1,1,0) becomes (0.5,1,0), still square to the stretched surface direction (2,-1,0). The
// inverse needs a non-zero scale on every axis.
MeshBuilder& MeshBuilder::place(Vec3 position, Quat rotation, Vec3 scale) {
  place_ = glm::translate(Mat4(1.0f), position) * glm::mat4_cast(rotation) * glm::scale(Mat4(1.0f), scale);
  normal_place_ = glm::transpose(glm::inverse(glm::mat3(place_)));
  return *this;
}

MeshBuilder& MeshBuilder::reset_place() {
  place_ = Mat4(1.0f);
  normal_place_ = glm::mat3(1.0f);
  return *this;
}

// Closes the index range drawn since the last call as {start, count}: after 36 indices the first
// call records {0, 36} and the next range starts at 36. Calling it with nothing drawn records an
// empty range, so later slots keep their numbers.
MeshBuilder& MeshBuilder::next_slot() {
  const auto end = static_cast<std::uint32_t>(mesh_.indices.size());
  mesh_.submeshes.push_back({slot_start_, end - slot_start_});
  slot_start_ = end;
  return *this;
}

Vec3 MeshBuilder::at(Vec3 p) const { return Vec3(place_ * Vec4(p, 1.0f)); }
Vec3 MeshBuilder::dir(Vec3 n) const {
  if (measuring_) return n;  // a measured vertex keeps no normal
  // The inverse transpose changes lengths as well as directions, so the result is normalised
  // again; one too short to divide by becomes straight up.
  const Vec3 d = normal_place_ * n;
  const float l = glm::length(d);
  return l > 1e-8f ? d / l : Vec3(0, 1, 0);
}

// Expects a point and normal that are already placed. The four attribute arrays grow together, so
// one returned index serves them all. The 0 returned while measuring is a dummy that add_indices()
// only counts.
std::uint32_t MeshBuilder::vertex(Vec3 p, Vec3 n, Vec2 uv) {
  if (measuring_) {
    // The same minimum and maximum Mesh::compute_bounds takes over the stored positions.
    if (measured_++ == 0) {
      // The first vertex sets both bounds; growing them from zero instead would pull the origin
      // into the box of a shape that lies away from it.
      mesh_.bounds_min = mesh_.bounds_max = p;
    } else {
      mesh_.bounds_min = glm::min(mesh_.bounds_min, p);
      mesh_.bounds_max = glm::max(mesh_.bounds_max, p);
    }
    return 0;
  }
  mesh_.positions.push_back(p);
  mesh_.normals.push_back(n);
  mesh_.colors.push_back(color_);
  mesh_.uvs.push_back(uv);
  return static_cast<std::uint32_t>(mesh_.positions.size() - 1);
}

MeshBuilder& MeshBuilder::triangle(Vec3 a, Vec3 b, Vec3 c) {
  if (only_marking()) return *this;
  if (measuring_) {  // the same corners, without the face's normal and texture coordinates
    vertex(at(a), {}, {});
    vertex(at(b), {}, {});
    vertex(at(c), {}, {});
    add_indices({0, 0, 0});
    return *this;
  }
  // A mirroring placement turns the winding over; keep the front where the caller meant it.
  if (glm::determinant(glm::mat3(place_)) < 0) std::swap(b, c);
  // The normal comes from the placed corners, so it is right under uneven scale without
  // normal_place_. Each triangle gets three vertices of its own, which gives the flat shading.
  const Vec3 pa = at(a), pb = at(b), pc = at(c);
  Vec3 n = glm::cross(pb - pa, pc - pa);
  // Left-handed world: counter-clockwise seen from the front gives cross(b-a, c-a) pointing back.
  n = glm::length(n) > 1e-12f ? -glm::normalize(n) : Vec3(0, 1, 0);
  // The normal picks the projection: faces within about 53 degrees of level (|n.y| > 0.6) are
  // mapped by x and z, steeper ones by x + z across and y up. The coordinates are those before
  // placement, so moving a shape does not shift its texture.
  auto uv = [&](Vec3 p) { return std::abs(n.y) > 0.6f ? Vec2(p.x, p.z) : Vec2(p.x + p.z, p.y); };
  const std::uint32_t i = vertex(pa, n, uv(a));
  vertex(pb, n, uv(b));
  vertex(pc, n, uv(c));
  add_indices({i, i + 1, i + 2});
  return *this;
}

void MeshBuilder::add_indices(std::initializer_list<std::uint32_t> corners) {
  // Counting here keeps triangle_count() equal to that of a full build.
  if (measuring_)
    measured_indices_ += corners.size();
  else
    mesh_.indices.insert(mesh_.indices.end(), corners);
}

// Split along the a-c diagonal. Corners that are not in one plane give two halves with different
// normals.
MeshBuilder& MeshBuilder::quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
  triangle(a, b, c);
  return triangle(a, c, d);
}

// Winds a triangle (in builder space, before placement) so that its face points along `outward`.
void MeshBuilder::facing(Vec3 a, Vec3 b, Vec3 c, Vec3 outward) {
  // The negated cross product is the front direction in this left-handed world. For a (0,0,0), b
  // (1,0,0), c (0,1,0) it is -z, so an outward of -z keeps the order and +z swaps b and c.
  if (glm::dot(-glm::cross(b - a, c - a), outward) >= 0) triangle(a, b, c);
  else triangle(a, c, b);
}
void MeshBuilder::facing(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 outward) {
  // Each half picks its own winding, so the four corners need only run round the outline, in
  // either direction.
  facing(a, b, c, outward);
  facing(a, c, d, outward);
}

MeshBuilder& MeshBuilder::box(Vec3 c, Vec3 size, float bevel) {
  if (only_marking()) return *this;
  const Vec3 h = size * 0.5f;
  if (bevel <= 0.0f) {
    const Vec3 p[8] = {{c.x - h.x, c.y - h.y, c.z - h.z}, {c.x + h.x, c.y - h.y, c.z - h.z},
                       {c.x + h.x, c.y + h.y, c.z - h.z}, {c.x - h.x, c.y + h.y, c.z - h.z},
                       {c.x - h.x, c.y - h.y, c.z + h.z}, {c.x + h.x, c.y - h.y, c.z + h.z},
                       {c.x + h.x, c.y + h.y, c.z + h.z}, {c.x - h.x, c.y + h.y, c.z + h.z}};
    // Seen from outside, counter-clockwise (left-handed: +z is away from a viewer at -z).
    quad(p[0], p[1], p[2], p[3]);  // front (-z)
    quad(p[4], p[7], p[6], p[5]);  // back (+z)
    quad(p[0], p[3], p[7], p[4]);  // left (-x)
    quad(p[5], p[6], p[2], p[1]);  // right (+x)
    quad(p[2], p[6], p[7], p[3]);  // top
    quad(p[5], p[1], p[0], p[4]);  // bottom
    return *this;
  }
  // A chamfered box: the 8 corners cut, each face inset, the edges and corners bridged.
  const float b = std::min(bevel, 0.5f) * std::min(size.x, std::min(size.y, size.z));
  // The bevel is a fraction of the smallest side, capped at half, so no inset extent goes below
  // zero. Size (0.34, 0.08, 0.04) with bevel 0.3 cuts 0.012 and leaves the inset (0.158, 0.028,
  // 0.008).
  const Vec3 in = h - Vec3(b);
  // Each box corner splits into three points, one per adjoining face. Faces, edges and corners
  // below are all built from these same points, which is why they meet without gaps.
  auto corner = [&](int sx, int sy, int sz, int axis) {
    // Point of corner (sx,sy,sz) lying on the face of `axis`.
    Vec3 p{sx * in.x, sy * in.y, sz * in.z};
    // Along the face's own axis the point reaches the full half size; the other two coordinates
    // stay inset.
    p[axis] = (axis == 0 ? sx : axis == 1 ? sy : sz) * h[axis];
    return c + p;
  };
  const int s[2] = {-1, 1};
  // Faces.
  for (int axis = 0; axis < 3; ++axis)
    for (int side : s) {
      const int u = (axis + 1) % 3, v = (axis + 2) % 3;
      auto pt = [&](int su, int sv) {
        int sign[3];
        sign[axis] = side, sign[u] = su, sign[v] = sv;
        return corner(sign[0], sign[1], sign[2], axis);
      };
      Vec3 outward{0.0f};
      outward[axis] = static_cast<float>(side);
      facing(pt(-1, -1), pt(-1, 1), pt(1, 1), pt(1, -1), outward);
    }
  // Edges: for each axis-aligned edge direction, bridge the two faces meeting there.
  for (int axis = 0; axis < 3; ++axis) {
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    for (int su : s)
      for (int sv : s) {
        // Gives one end of the edge as seen from either of its two faces; joining both ends on
        // both faces makes the sloping strip, whose outward direction is the diagonal between the
        // faces.
        auto pt = [&](int sa, int face) {
          int sign[3];
          sign[axis] = sa, sign[u] = su, sign[v] = sv;
          return corner(sign[0], sign[1], sign[2], face);
        };
        Vec3 out{0.0f};
        out[u] = static_cast<float>(su);
        out[v] = static_cast<float>(sv);
        facing(pt(-1, u), pt(1, u), pt(1, v), pt(-1, v), out);
      }
  }
  // Corners.
  for (int sx : s)
    for (int sy : s)
      for (int sz : s) {
        // Joins the three points of one corner. With 6 face quads, 12 edge quads and these 8
        // triangles a bevelled box has 44 triangles, against 12 for a plain one.
        facing(corner(sx, sy, sz, 0), corner(sx, sy, sz, 1), corner(sx, sy, sz, 2), Vec3(sx, sy, sz));
      }
  return *this;
}

namespace {
// A unit icosahedron subdivided `detail` times, its faces wound outward, and the texture
// coordinates of its corners. Made once per detail: the game's models hold hundreds of spheres.
struct UnitSphere {
  // Shared corners of length one, so each also serves as the starting point for its normal.
  std::vector<Vec3> v;
  std::vector<std::array<std::uint32_t, 3>> f;
  // Runs parallel to v: the same index addresses both.
  std::vector<Vec2> uv;
};

// Starts from 12 corners and 20 faces; each pass cuts every face into four, giving 80, 320 and
// 1280 faces for details 1 to 3.
UnitSphere make_unit_sphere(int detail) {
  // The golden ratio, which makes all edges of the icosahedron equally long.
  const float t = (1.0f + std::sqrt(5.0f)) * 0.5f;
  UnitSphere s;
  auto& v = s.v;
  auto& f = s.f;
  v = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0}, {0, -1, t}, {0, 1, t},
       {0, -1, -t}, {0, 1, -t}, {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
  for (auto& p : v) p = glm::normalize(p);
  f = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
       {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},   {4, 9, 5}, {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
  for (int d = 0; d < detail; ++d) {
    // Remembers the middle of each edge, keyed with the smaller index first, so the two faces
    // along an edge get the same new corner. The map starts afresh each pass because the old edges
    // are gone.
    std::map<std::pair<std::uint32_t, std::uint32_t>, std::uint32_t> mid;
    auto middle = [&](std::uint32_t a, std::uint32_t b) {
      auto key = std::minmax(a, b);
      auto it = mid.find(key);
      if (it != mid.end()) return it->second;
      // Normalising lifts the middle from the straight edge onto the sphere; without it
      // subdividing would only cut flat faces smaller.
      v.push_back(glm::normalize(v[a] + v[b]));
      const auto i = static_cast<std::uint32_t>(v.size() - 1);
      mid.emplace(key, i);
      return i;
    };
    std::vector<std::array<std::uint32_t, 3>> next;
    for (auto& tri : f) {
      const std::uint32_t a = middle(tri[0], tri[1]), b = middle(tri[1], tri[2]), c = middle(tri[2], tri[0]);
      // Three triangles keep one old corner each, and the fourth fills the middle.
      next.push_back({tri[0], a, c});
      next.push_back({tri[1], b, a});
      next.push_back({tri[2], c, b});
      next.push_back({a, b, c});
    }
    f.swap(next);
  }
  for (auto& tri : f) {
    // The sphere is centred on the origin, so the sum of a face's corners points outward and shows
    // whether its winding must be turned.
    const Vec3 outward = v[tri[0]] + v[tri[1]] + v[tri[2]];
    if (glm::dot(-glm::cross(v[tri[1]] - v[tri[0]], v[tri[2]] - v[tri[0]]), outward) < 0) std::swap(tri[1], tri[2]);
  }
  for (const Vec3& p : v) s.uv.emplace_back(std::atan2(p.x, p.z) / kTau + 0.5f, p.y * 0.5f + 0.5f);
  return s;
}

const UnitSphere& unit_sphere(int detail) {
  // All four levels are made on the first call and then only read. The clamp also catches the -1
  // that simplified() makes of detail 0.
  static const std::array<UnitSphere, 4> spheres{make_unit_sphere(0), make_unit_sphere(1), make_unit_sphere(2),
                                                 make_unit_sphere(3)};
  return spheres[static_cast<std::size_t>(std::clamp(detail, 0, 3))];
}
}  // namespace

MeshBuilder& MeshBuilder::sphere(Vec3 centre, Vec3 radii, int detail, bool smooth) {
  if (only_marking()) return *this;
  // One step less is a quarter of the faces: detail 2 falls from 320 to 80.
  if (simplified_) detail -= 1;
  const UnitSphere& unit = unit_sphere(detail);
  const auto& v = unit.v;
  auto point = [&](std::uint32_t i) { return centre + v[i] * radii; };
  if (measuring_) {  // every corner is some face's: each once is enough for the bounds
    for (std::uint32_t i = 0; i < v.size(); ++i) vertex(at(point(i)), {}, {});
    measured_indices_ += unit.f.size() * 3;
    return *this;
  }
  for (const auto& tri : unit.f) {
    if (!smooth) {
      triangle(point(tri[0]), point(tri[1]), point(tri[2]));
      continue;
    }
    const std::uint32_t i0 = static_cast<std::uint32_t>(mesh_.positions.size());
    for (std::uint32_t k : {tri[0], tri[1], tri[2]}) {
      // An ellipsoid's normal is the unit point divided by the radii, not the point itself: radii
      // (2,1,1) turn (0.7,0.7,0) into the direction (0.35,0.7,0), leaning towards the flatter
      // side. Smooth spheres therefore need non-zero radii.
      const Vec3 n = dir(v[k] / radii);
      const Vec3 p = point(k);
      vertex(at(p), n, unit.uv[k]);
    }
    add_indices({i0, i0 + 1, i0 + 2});
  }
  return *this;
}

MeshBuilder& MeshBuilder::cylinder(Vec3 base, float r0, float r1, float height, int sides, bool smooth) {
  if (only_marking()) return *this;
  sides = std::max(sides, 3);
  auto ring = [&](float r, float y, int i) {
    const float a = kTau * static_cast<float>(i) / static_cast<float>(sides);
    return base + Vec3(std::cos(a) * r, y, std::sin(a) * r);
  };
  // How far the side's normal leans up: radii 1 and 0 over height 1 give slope 1, which is 45
  // degrees; a shape that widens upwards gets a negative slope. The floor on the height prevents a
  // division by zero.
  const float slope = (r0 - r1) / std::max(height, 1e-4f);
  for (int i = 0; i < sides; ++i) {
    const Vec3 b0 = ring(r0, 0, i), b1 = ring(r0, 0, i + 1), t0 = ring(r1, height, i), t1 = ring(r1, height, i + 1);
    if (smooth) {
      auto normal = [&](int k) {
        const float a = kTau * static_cast<float>(k) / static_cast<float>(sides);
        return dir(glm::normalize(Vec3(std::cos(a), slope, std::sin(a))));
      };
      const float u0 = static_cast<float>(i) / static_cast<float>(sides), u1 = static_cast<float>(i + 1) / static_cast<float>(sides);
      const std::uint32_t k = vertex(at(b0), normal(i), {u0, 0});
      vertex(at(t0), normal(i), {u0, 1});
      vertex(at(t1), normal(i + 1), {u1, 1});
      vertex(at(b1), normal(i + 1), {u1, 0});
      // The four vertices are bottom, top, next top, next bottom. At a top radius of 0 both top
      // points coincide, so the second triangle would have no area and is left out.
      if (r1 > 0) add_indices({k, k + 3, k + 2, k, k + 2, k + 1});
      else add_indices({k, k + 3, k + 1});
    } else if (r1 > 0) {
      quad(b0, b1, t1, t0);
    } else {
      triangle(b0, b1, t0);
    }
    // Caps go through triangle() even on a smooth cylinder, so they keep flat normals and a sharp
    // rim. An end of radius 0 has no cap.
    if (r1 > 0) triangle(base + Vec3(0, height, 0), t0, t1);
    if (r0 > 0) triangle(base, b1, b0);
  }
  return *this;
}

MeshBuilder& MeshBuilder::spike(Vec3 base, Vec3 tip, float radius, int sides) {
  if (only_marking()) return *this;
  sides = std::max(sides, 3);
  // The tip must differ from the base, as a zero vector has no direction.
  const Vec3 axis = glm::normalize(tip - base);
  // The cross product with up shrinks towards zero as the axis nears vertical, so +x takes its
  // place there.
  const Vec3 side = std::abs(axis.y) < 0.9f ? glm::normalize(glm::cross(axis, Vec3(0, 1, 0))) : Vec3(1, 0, 0);
  const Vec3 other = glm::cross(axis, side);
  auto ring = [&](int i) {
    const float a = kTau * static_cast<float>(i) / static_cast<float>(sides);
    return base + (side * std::cos(a) + other * std::sin(a)) * radius;
  };
  for (int i = 0; i < sides; ++i) {
    const Vec3 a = ring(i), b = ring(i + 1);
    facing(a, b, tip, (a + b) * 0.5f - base);
    facing(a, b, base, -axis);
  }
  return *this;
}

MeshBuilder& MeshBuilder::torus(Vec3 centre, float ring_radius, float tube_radius, int segments, int sides) {
  if (only_marking()) return *this;
  auto point = [&](int i, int j) {
    const float a = kTau * static_cast<float>(i) / static_cast<float>(segments);
    const float b = kTau * static_cast<float>(j) / static_cast<float>(sides);
    const float r = ring_radius + tube_radius * std::cos(b);
    return centre + Vec3(std::cos(a) * r, tube_radius * std::sin(b), std::sin(a) * r);
  };
  for (int i = 0; i < segments; ++i)
    for (int j = 0; j < sides; ++j) {
      // Faces are turned away from the tube's own centre line at the middle of the segment.
      // Turning them away from the ring's centre would put the inner half inside out.
      const float a = kTau * (static_cast<float>(i) + 0.5f) / static_cast<float>(segments);
      const Vec3 tube = centre + Vec3(std::cos(a), 0, std::sin(a)) * ring_radius;
      const Vec3 p0 = point(i, j), p1 = point(i + 1, j), p2 = point(i + 1, j + 1), p3 = point(i, j + 1);
      facing(p0, p1, p2, p3, (p0 + p2) * 0.5f - tube);
    }
  return *this;
}

MeshBuilder& MeshBuilder::disc(Vec3 centre, float radius, int sides, bool down) {
  if (only_marking()) return *this;
  for (int i = 0; i < sides; ++i) {
    const float a0 = kTau * static_cast<float>(i) / static_cast<float>(sides);
    const float a1 = kTau * static_cast<float>(i + 1) / static_cast<float>(sides);
    const Vec3 p0 = centre + Vec3(std::cos(a0) * radius, 0, std::sin(a0) * radius);
    const Vec3 p1 = centre + Vec3(std::cos(a1) * radius, 0, std::sin(a1) * radius);
    facing(centre, p0, p1, Vec3(0, down ? -1.0f : 1.0f, 0));
  }
  return *this;
}

MeshBuilder& MeshBuilder::simplified(bool on) {
  simplified_ = on;
  return *this;
}

namespace {

// Bits of a float for hashing; both zeros give the same, as they compare equal.
std::uint64_t float_bits(float v) {
  // Negative zero passes this comparison, so the assignment does real work: it clears the sign
  // bit.
  if (v == 0.0f) v = 0.0f;
  std::uint32_t b = 0;
  std::memcpy(&b, &v, sizeof b);
  return b;
}

// Merges vertices equal in every attribute; triangles keep their corners and order. The kept
// vertices move down in place and a flat table of their indices finds the equal ones: building
// the game scene's meshes went mostly into a node-based map and its allocations.
void share_equal_vertices(Mesh& m) {
  const std::size_t count = m.positions.size();
  // Exact comparison without tolerance: vertices that differ by a rounding error stay apart.
  auto same = [&m](std::size_t a, std::size_t b) {
    return m.positions[a] == m.positions[b] && m.normals[a] == m.normals[b] && m.colors[a] == m.colors[b] &&
           m.uvs[a] == m.uvs[b];
  };
  auto hash = [&m](std::size_t i) {
    const Vec3 &p = m.positions[i], &n = m.normals[i];
    const Vec4& c = m.colors[i];
    const Vec2& uv = m.uvs[i];
    const float values[] = {p.x, p.y, p.z, n.x, n.y, n.z, c.r, c.g, c.b, c.a, uv.x, uv.y};
    std::uint64_t h = 0x9e3779b97f4a7c15ull;
    // Each round packs two 32-bit floats into one 64-bit word, so the number of values must stay
    // even.
    for (std::size_t k = 0; k < std::size(values); k += 2) {
      h ^= float_bits(values[k]) | (float_bits(values[k + 1]) << 32);
      h *= 0xff51afd7ed558ccdull;
      h ^= h >> 32;
    }
    return h;
  };
  constexpr std::uint32_t kEmpty = 0xffffffffu;
  // A power of two lets the mask stand in for a modulo, and twice the vertex count keeps at least
  // half the slots empty, so probing always ends. 100 vertices get 256 slots.
  std::size_t capacity = 16;
  while (capacity < count * 2) capacity *= 2;
  const std::size_t mask = capacity - 1;
  // Each slot holds a kept vertex's index and the high half of its hash, so that most slots of
  // other vertices are passed over without reading four attribute arrays.
  struct Slot {
    std::uint32_t index = kEmpty, tag = 0;
  };
  std::vector<Slot> table(capacity);
  std::vector<std::uint32_t> remap(count);
  std::size_t kept = 0;
  for (std::size_t i = 0; i < count; ++i) {
    // The candidate goes to slot `kept` first (kept <= i, so nothing unread is overwritten).
    if (kept != i) {
      m.positions[kept] = m.positions[i];
      m.normals[kept] = m.normals[i];
      m.colors[kept] = m.colors[i];
      m.uvs[kept] = m.uvs[i];
    }
    const std::uint64_t h = hash(kept);
    const auto tag = static_cast<std::uint32_t>(h >> 32);
    std::size_t slot = h & mask;
    // Steps on past slots held by other vertices. A matching tag alone proves nothing; same()
    // decides.
    while (table[slot].index != kEmpty && !(table[slot].tag == tag && same(table[slot].index, kept)))
      slot = (slot + 1) & mask;
    // Only a new vertex advances `kept`; a duplicate is overwritten by the next candidate. For A,
    // B, A the third finds slot 0's vertex, `kept` stays 2 and remap becomes {0, 1, 0}.
    if (table[slot].index == kEmpty) table[slot] = {static_cast<std::uint32_t>(kept++), tag};
    remap[i] = table[slot].index;
  }
  // Indices change in value but not in number or order, so the submesh ranges stay valid.
  for (std::uint32_t& index : m.indices) index = remap[index];
  m.positions.resize(kept);
  m.normals.resize(kept);
  m.colors.resize(kept);
  m.uvs.resize(kept);
}

}  // namespace

std::shared_ptr<const Mesh> MeshBuilder::build() {
  // Must come first, since build_unshared() moves the mesh out.
  share_equal_vertices(mesh_);
  return build_unshared();
}

// Call it before drawing: the first measured vertex restarts the bounds, dropping what was drawn
// earlier. Nothing switches the mode off again, not even a build.
MeshBuilder& MeshBuilder::measure_only() {
  measuring_ = true;
  return *this;
}

MeshBuilder& MeshBuilder::mark_only() {
  marking_ = true;
  return *this;
}

// Primitives ask this before doing any work. Setting measured_ to 1 is what makes empty() false,
// while triangle_count() stays 0.
bool MeshBuilder::only_marking() {
  if (!marking_) return false;
  measured_ = 1;
  return true;
}

std::shared_ptr<const Mesh> MeshBuilder::build_unshared() {
  // Closes the last slot, but only if next_slot() was used; a mesh with a single slot keeps an
  // empty submesh list.
  if (!mesh_.submeshes.empty()) next_slot();
  // While measuring there are no stored positions to compute from; vertex() has already kept the
  // bounds.
  if (!measuring_) mesh_.compute_bounds();
  measured_ = measured_indices_ = 0;
  auto out = std::make_shared<const Mesh>(std::move(mesh_));
  // A moved-from mesh has no guaranteed contents, so a fresh one makes the builder usable again.
  mesh_ = Mesh{};
  slot_start_ = 0;
  return out;
}

}  // namespace mf::art
