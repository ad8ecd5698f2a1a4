#pragma once
// Building low-poly meshes in code: primitives appended in the builder's local space, each
// with the current colour and placement. Faces are flat-shaded unless a primitive says smooth.
//
//   art::MeshBuilder b;
//   b.color({1, 0.4f, 0.3f, 1}).box({0, 0.5f, 0}, {1, 1, 1});
//   b.place({0, 1.2f, 0}).sphere({0, 0, 0}, {0.4f, 0.4f, 0.4f});
//   std::shared_ptr<const Mesh> mesh = b.build();

#include <cstddef>
#include <initializer_list>
#include <memory>

#include "platform/render.h"

namespace mf::art {

class MeshBuilder {
 public:
  // Colour of the primitives that follow (multiplied by the material colour when drawn).
  MeshBuilder& color(Vec4 rgba);
  // Placement of the primitives that follow, relative to the mesh origin; reset() clears it.
  MeshBuilder& place(Vec3 position, Quat rotation = Quat(1, 0, 0, 0), Vec3 scale = Vec3(1));
  MeshBuilder& reset_place();
  // Starts the next material slot; primitives after this use slot n+1.
  MeshBuilder& next_slot();
  // Builds the simpler version of the same drawing: spheres are subdivided one step less. For
  // the far copy of a mesh (MeshRenderer::simple_mesh).
  MeshBuilder& simplified(bool on = true);

  // A box of `size` centred on `centre`; `bevel` (0..0.5 of the smallest side) cuts its edges.
  MeshBuilder& box(Vec3 centre, Vec3 size, float bevel = 0.0f);
  // An ellipsoid; `detail` 0..3 subdivides an icosahedron (20 to 1280 faces).
  MeshBuilder& sphere(Vec3 centre, Vec3 radii, int detail = 1, bool smooth = false);
  // A frustum standing on `base` along +y; radius_top 0 makes a cone. Capped ends.
  MeshBuilder& cylinder(Vec3 base, float radius_bottom, float radius_top, float height, int sides = 8,
                        bool smooth = false);
  // A cone from `base` (radius) to the tip `tip` in any direction.
  MeshBuilder& spike(Vec3 base, Vec3 tip, float radius, int sides = 5);
  // A ring around +y.
  MeshBuilder& torus(Vec3 centre, float ring_radius, float tube_radius, int segments = 12, int sides = 6);
  // A flat polygon facing +y (or -y with `down`).
  MeshBuilder& disc(Vec3 centre, float radius, int sides = 16, bool down = false);
  // One triangle, counter-clockwise seen from its front.
  MeshBuilder& triangle(Vec3 a, Vec3 b, Vec3 c);
  MeshBuilder& quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d);  // a-b-c-d counter-clockwise

  // Keeps only the bounds of what follows, storing no vertex: build_unshared() then gives a mesh
  // with no triangles and the bounds a full build of the same drawing has. For a part that is
  // only measured, never drawn.
  MeshBuilder& measure_only();
  // Keeps only whether anything was drawn (empty() says): no vertex is made at all. For counting
  // the pieces of a drawing that is made in full later.
  MeshBuilder& mark_only();

  bool empty() const { return mesh_.indices.empty() && measured_ == 0; }
  // Triangles drawn so far (counted too while measuring).
  std::size_t triangle_count() const { return (measuring_ ? measured_indices_ : mesh_.indices.size()) / 3; }
  // The finished mesh (bounds computed, slots closed, exact duplicate vertices shared, so
  // smooth surfaces shade each corner once). The builder is left empty.
  std::shared_ptr<const Mesh> build();
  // The same triangles and bounds with equal vertices left apart: for a mesh that is only
  // measured, never drawn (sharing is most of build()'s time).
  std::shared_ptr<const Mesh> build_unshared();

 private:
  std::uint32_t vertex(Vec3 p, Vec3 n, Vec2 uv);
  void facing(Vec3 a, Vec3 b, Vec3 c, Vec3 outward);
  void facing(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 outward);
  Vec3 at(Vec3 p) const;
  Vec3 dir(Vec3 n) const;
  void add_indices(std::initializer_list<std::uint32_t> corners);
  bool only_marking();  // true (and the builder marked as used) in mark_only mode
  Mesh mesh_;
  Vec4 color_{1.0f};
  Mat4 place_{1.0f};
  glm::mat3 normal_place_{1.0f};
  std::uint32_t slot_start_ = 0;
  bool simplified_ = false;
  bool measuring_ = false;
  bool marking_ = false;
  std::size_t measured_ = 0;  // vertices seen while measuring or marking
  std::size_t measured_indices_ = 0;
};

}  // namespace mf::art
