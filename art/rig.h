#pragma once
// Building a unit model part by part: each part is a joint with its own mesh, placed relative to
// its parent, so the animation tracks can swing it about its joint.
//
// Everything is designed for a model one world unit tall and scaled by `scale` on the way in,
// so a bigger kind is the same drawing made larger.

#include <cassert>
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
  // A bounds rig at scale 1 records its parts' measures in `design` when given one; a full rig
  // given the measures of the same drawings takes its meshes' bounds from them and draws nothing.
  Rig(float scale, std::shared_ptr<Material> material, ModelDetail detail = ModelDetail::full,
      ModelMeasure* design = nullptr)
      : scale_(scale), detail_(detail), design_(design), material_(std::move(material)) {
    assert(detail != ModelDetail::bounds || !design || scale == 1.0f);
    ModelPart joint;
    joint.name = "Model";
    root_ = model_.add(std::move(joint));
  }

  // Adds a joint at `position` (design units, relative to `parent`) drawn by `draw` in the
  // joint's own frame. Returns its index; parent -1 means the "Model" joint. The drawing is only
  // measured here (bounds and triangles), or not even that when the design measures are given;
  // its meshes are made when first drawn, so `draw` must hold what it draws by value.
  int part(std::string name, int parent, Vec3 position, const std::function<void(MeshBuilder&)>& draw,
           Vec3 euler = Vec3(0.0f)) {
    ModelPart p;
    p.name = std::move(name);
    p.parent = parent < 0 ? root_ : parent;
    p.position = position * scale_;
    p.rotation = quat_from_euler(euler);
    const bool from_design = detail_ == ModelDetail::full && design_;
    const ModelMeasure::Part drawn = from_design ? design_->parts.at(drawings_++) : measure(draw);
    if (detail_ == ModelDetail::bounds && design_) design_->parts.push_back(drawn);
    if (!drawn.near.drawn) return model_.add(std::move(p));
    if (detail_ == ModelDetail::bounds) {
      auto bounds = std::make_shared<Mesh>();
      bounds->bounds_min = drawn.near.bounds_min;
      bounds->bounds_max = drawn.near.bounds_max;
      p.mesh = std::move(bounds);
      return model_.add(std::move(p));
    }
    // Measured at scale 1, the design's bounds grow with the model: every corner is placed by
    // the rig's scale alone, and rounding keeps the order of values, so scaling the bounds gives
    // the bounds of the scaled corners exactly.
    const float grow = from_design ? scale_ : 1.0f;
    p.mesh = drawn_later(draw, false, drawn.near, grow);
    p.materials = {material_};
    p.cast_shadow = false;
    // Worth a second mesh only where it saves a good part of the triangles.
    if (drawn.far.triangles * 10 <= drawn.near.triangles * 7) {
      p.simple_mesh = drawn_later(draw, true, drawn.far, grow);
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
  // Measures `draw` at this rig's scale: its near copy, and in a full build or for the design
  // measures its far copy too.
  ModelMeasure::Part measure(const std::function<void(MeshBuilder&)>& draw) const {
    auto take = [&](bool simplified) {
      MeshBuilder b;
      b.measure_only().simplified(simplified).place(Vec3(0.0f), Quat(1, 0, 0, 0), Vec3(scale_));
      if (draw) draw(b);
      DrawingMeasure m;
      m.drawn = !b.empty();
      m.triangles = b.triangle_count();
      const std::shared_ptr<const Mesh> bounds = b.build_unshared();
      m.bounds_min = bounds->bounds_min;
      m.bounds_max = bounds->bounds_max;
      return m;
    };
    ModelMeasure::Part part;
    part.near = take(false);
    if (part.near.drawn && (detail_ == ModelDetail::full || design_)) part.far = take(true);
    return part;
  }
  // The mesh of `draw` (simplified or not) at this rig's scale, made when first wanted, with the
  // bounds measured of it, times `grow`.
  std::shared_ptr<const Mesh> drawn_later(const std::function<void(MeshBuilder&)>& draw, bool simplified,
                                          const DrawingMeasure& measured, float grow) const {
    return Mesh::deferred(
        [draw, simplified, scale = scale_](Mesh& out) {
          MeshBuilder b;
          b.simplified(simplified).place(Vec3(0.0f), Quat(1, 0, 0, 0), Vec3(scale));
          draw(b);
          out = *b.build();
        },
        measured.bounds_min * grow, measured.bounds_max * grow);
  }

  float scale_;
  ModelDetail detail_;
  ModelMeasure* design_;
  std::size_t drawings_ = 0;  // parts added so far: the index of the next one's design measures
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
