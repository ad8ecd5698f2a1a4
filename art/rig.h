#pragma once
// Building a unit model part by part: each part is a joint with its own mesh, placed relative to
// its parent, so the animation tracks can swing it about its joint.
//
// Everything is designed for a model one world unit tall and scaled by `scale` on the way in,
// so a bigger kind is the same drawing made larger.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "art/mesh_builder.h"
#include "art/unit_models.h"
#include "platform/render.h"

namespace mf::art {

class Rig {
 public:
  Rig(float scale, std::shared_ptr<Material> material, ModelDetail detail = ModelDetail::full)
      : scale_(scale), detail_(detail), material_(std::move(material)) {
    ModelPart joint;
    joint.name = "Model";
    root_ = model_.add(std::move(joint));
  }

  // Adds a joint at `position` (design units, relative to `parent`) drawn by `draw` in the
  // joint's own frame. Returns its index; parent -1 means the "Model" joint. The drawing is only
  // measured here (bounds and triangles); its meshes are made when first drawn, so `draw` must
  // hold what it draws by value.
  int part(std::string name, int parent, Vec3 position, const std::function<void(MeshBuilder&)>& draw,
           Vec3 euler = Vec3(0.0f)) {
    ModelPart p;
    p.name = std::move(name);
    p.parent = parent < 0 ? root_ : parent;
    p.position = position * scale_;
    p.rotation = quat_from_euler(euler);
    MeshBuilder near;
    near.measure_only().place(Vec3(0.0f), Quat(1, 0, 0, 0), Vec3(scale_));
    if (draw) draw(near);
    if (near.empty()) return model_.add(std::move(p));
    if (detail_ == ModelDetail::bounds) {
      p.mesh = near.build_unshared();
      return model_.add(std::move(p));
    }
    MeshBuilder far;
    far.measure_only().simplified().place(Vec3(0.0f), Quat(1, 0, 0, 0), Vec3(scale_));
    draw(far);
    const std::size_t near_triangles = near.triangle_count(), far_triangles = far.triangle_count();
    p.mesh = drawn_later(draw, false, *near.build_unshared());
    p.materials = {material_};
    p.cast_shadow = false;
    // Worth a second mesh only where it saves a good part of the triangles.
    if (far_triangles * 10 <= near_triangles * 7) {
      p.simple_mesh = drawn_later(draw, true, *far.build_unshared());
      p.simple_below = kSimpleBelowPixels;
    }
    return model_.add(std::move(p));
  }

  // The first part that stands on the ground casts the unit's one blob shadow.
  void shadow_on(int index, float radius) {
    model_.parts[static_cast<std::size_t>(index)].cast_shadow = true;
    model_.parts[static_cast<std::size_t>(index)].shadow_radius = radius * scale_;
  }
  void hide(int index) { model_.parts[static_cast<std::size_t>(index)].active = false; }

  float scale() const { return scale_; }
  Model take() { return std::move(model_); }

 private:
  // A part's bounds this tall on screen and smaller show no difference between the two meshes.
  static constexpr float kSimpleBelowPixels = 110.0f;
  // The mesh of `draw` (simplified or not) at this rig's scale, made when first wanted, with the
  // bounds a measuring build of it gave.
  std::shared_ptr<const Mesh> drawn_later(const std::function<void(MeshBuilder&)>& draw, bool simplified,
                                          const Mesh& measured) const {
    return Mesh::deferred(
        [draw, simplified, scale = scale_](Mesh& out) {
          MeshBuilder b;
          b.simplified(simplified).place(Vec3(0.0f), Quat(1, 0, 0, 0), Vec3(scale));
          draw(b);
          out = *b.build();
        },
        measured.bounds_min, measured.bounds_max);
  }

  float scale_;
  ModelDetail detail_;
  std::shared_ptr<Material> material_;
  Model model_;
  int root_ = 0;
};

// Small shared pieces of faces and bodies, in the builder's current placement.
namespace parts {

// Two eyes looking along +z at height y, `spread` apart, of radius r; `angry` slants the brows.
void eyes(MeshBuilder& b, float y, float z, float spread, float r, bool angry = false);
// A curved horn from `base` leaning outwards on side `side` (-1 left, +1 right).
void horn(MeshBuilder& b, Vec3 base, float side, float length, float radius, Vec4 colour);
// A toothy grin on the +z face.
void teeth(MeshBuilder& b, float y, float z, float width, int count);
// A four-sided rod from `a` to `c` of half-width `r` (bows, strings, shafts).
void rod(MeshBuilder& b, Vec3 a, Vec3 c, float r);
// An arrow along +z from the origin: shaft `length` long, head and fletching in their colours.
void arrow(MeshBuilder& b, float length, Vec4 shaft, Vec4 head, Vec4 feather);

}  // namespace parts

}  // namespace mf::art
