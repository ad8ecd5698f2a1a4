// The mesh builder shares equal corners and builds a simpler copy of a drawing; unit models
// carry that copy for when they are small on screen, and are measured from a bounds-only build
// that must agree with the full one.
#include <cstring>

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "art/mesh_builder.h"
#include "art/unit_models.h"
#include "art/units.h"

namespace mf {
namespace {

TEST(MeshBuilderTest, SmoothSurfacesShareCornersAndHardEdgesKeepTheirs) {
  art::MeshBuilder b;
  const auto sphere = b.sphere({0, 0, 0}, Vec3(1.0f), 2, true).build();
  ASSERT_EQ(sphere->triangle_count(), 320u);
  EXPECT_EQ(sphere->positions.size(), 162u) << "an icosphere of 320 faces has 162 corners";
  for (std::size_t i = 0; i < sphere->positions.size(); ++i)
    EXPECT_NEAR(glm::dot(sphere->normals[i], sphere->positions[i]), 1.0f, 1e-4f) << "smooth normals stay outward";

  const auto box = b.box({0, 0, 0}, {1, 1, 1}).build();
  EXPECT_EQ(box->triangle_count(), 12u);
  EXPECT_EQ(box->positions.size(), 24u) << "each face keeps its own normal";

  // Same place, another colour: two corners.
  b.color({1, 0, 0, 1}).triangle({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
  b.color({0, 0, 1, 1}).triangle({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
  EXPECT_EQ(b.build()->positions.size(), 6u);

  // A corner at -0 equals one at +0: one corner, not two.
  b.triangle({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
  b.triangle({-0.0f, 0, 0}, {1, 0, -0.0f}, {0, 1, 0});
  EXPECT_EQ(b.build()->positions.size(), 3u);
}

TEST(MeshBuilderTest, SimplifiedDrawingHasFewerTrianglesAndTheSameBounds) {
  auto draw = [](art::MeshBuilder& b) {
    b.sphere({0, 1, 0}, {1, 1.2f, 1}, 2, true);
    b.box({0, 0, 0}, {0.5f, 0.5f, 0.5f});
  };
  art::MeshBuilder full, simple;
  simple.simplified();
  draw(full);
  draw(simple);
  const auto a = full.build(), b = simple.build();
  EXPECT_EQ(a->triangle_count(), 320u + 12u);
  EXPECT_EQ(b->triangle_count(), 80u + 12u);
  EXPECT_NEAR(glm::length(a->bounds_max - b->bounds_max), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::length(a->bounds_min - b->bounds_min), 0.0f, 1e-4f);
}

TEST(MeshBuilderTest, UnitBodiesCarryASimpleMeshOfTheSameSlots) {
  for (const Model* model : {&art::monster_model(1), &art::monster_model(10), &art::warrior_model(1)}) {
    const int body = art::find_part(*model, "Model/Body");
    ASSERT_GE(body, 0);
    const ModelPart& part = model->parts[static_cast<std::size_t>(body)];
    ASSERT_TRUE(part.simple_mesh) << part.name;
    EXPECT_GT(part.simple_below, 0.0f);
    EXPECT_FALSE(part.mesh->made()) << "drawn meshes are made when first drawn";
    EXPECT_LT(part.simple_mesh->ready().triangle_count() * 10, part.mesh->ready().triangle_count() * 7);
    EXPECT_EQ(part.simple_mesh->submesh_count(), part.mesh->submesh_count());
  }
}

// Unit models are sized from a bounds-only build: every part must sit where the full build puts
// it and carry a mesh of the very same bounds (to the bit), for every look of both families. The
// full build's meshes are made later, from bounds measured the same way.
TEST(MeshBuilderTest, ABoundsOnlyModelMeasuresAsTheFullOne) {
  struct Family {
    const char* name;
    int kinds;
    Model (*make)(int, float, art::ModelDetail, art::ModelMeasure*);
  };
  for (const Family& f : {Family{"monster", art::kMonsterKinds, art::make_monster},
                          Family{"warrior", art::kWarriorKinds, art::make_warrior}}) {
    for (int kind = 1; kind <= f.kinds; ++kind) {
      SCOPED_TRACE(std::string(f.name) + " " + std::to_string(kind));
      const Model full = f.make(kind, 1.0f, art::ModelDetail::full, nullptr);
      const Model bounds = f.make(kind, 1.0f, art::ModelDetail::bounds, nullptr);
      ASSERT_EQ(bounds.parts.size(), full.parts.size());
      for (std::size_t i = 0; i < full.parts.size(); ++i) {
        const ModelPart &a = full.parts[i], &b = bounds.parts[i];
        EXPECT_EQ(b.name, a.name);
        EXPECT_EQ(b.parent, a.parent);
        EXPECT_EQ(b.active, a.active);
        EXPECT_EQ(b.position, a.position);
        EXPECT_EQ(b.rotation, a.rotation);
        ASSERT_EQ(b.mesh != nullptr, a.mesh != nullptr) << a.name;
        if (!a.mesh) continue;
        EXPECT_EQ(b.mesh->bounds_min, a.mesh->bounds_min) << a.name;
        EXPECT_EQ(b.mesh->bounds_max, a.mesh->bounds_max) << a.name;
        EXPECT_TRUE(b.mesh->positions.empty() && b.mesh->indices.empty()) << a.name << ": measured, not stored";
        // The full model's bounds were measured too, ahead of its data: making it changes nothing.
        const Mesh& made = a.mesh->ready();
        EXPECT_FALSE(made.positions.empty()) << a.name;
        EXPECT_EQ(made.bounds_min, b.mesh->bounds_min) << a.name;
        EXPECT_EQ(made.bounds_max, b.mesh->bounds_max) << a.name;
        if (a.simple_mesh) {
          const Vec3 lo = a.simple_mesh->bounds_min, hi = a.simple_mesh->bounds_max;
          EXPECT_EQ(a.simple_mesh->ready().bounds_min, lo) << a.name;
          EXPECT_EQ(a.simple_mesh->bounds_max, hi) << a.name;
        }
      }
    }
  }
}


// A full model sized from its design measures draws nothing until drawn, and what it carries is
// what a full build that measures itself at that size finds, to the bit: the parts' bounds, which
// parts get a far copy, and the meshes later made.
TEST(MeshBuilderTest, AModelMadeFromItsDesignMeasuresIsTheOneThatMeasuresItself) {
  struct Family {
    const char* name;
    int kinds;
    Model (*make)(int, float, art::ModelDetail, art::ModelMeasure*);
  };
  auto same_bits = [](Vec3 a, Vec3 b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  for (const Family& f : {Family{"monster", art::kMonsterKinds, art::make_monster},
                          Family{"warrior", art::kWarriorKinds, art::make_warrior}}) {
    for (int kind = 1; kind <= f.kinds; ++kind) {
      art::ModelMeasure design;
      f.make(kind, 1.0f, art::ModelDetail::bounds, &design);
      for (float height : {0.37f, 1.0f, 1.3f + 0.07f * static_cast<float>(kind), 2.15f, 7.9f}) {
        SCOPED_TRACE(std::string(f.name) + " " + std::to_string(kind) + " at " + std::to_string(height));
        const Model measured = f.make(kind, height, art::ModelDetail::full, nullptr);
        const Model from_design = f.make(kind, height, art::ModelDetail::full, &design);
        ASSERT_EQ(from_design.parts.size(), measured.parts.size());
        for (std::size_t i = 0; i < measured.parts.size(); ++i) {
          const ModelPart &a = measured.parts[i], &b = from_design.parts[i];
          EXPECT_EQ(b.position, a.position) << a.name;
          ASSERT_EQ(b.mesh != nullptr, a.mesh != nullptr) << a.name;
          ASSERT_EQ(b.simple_mesh != nullptr, a.simple_mesh != nullptr) << a.name;
          EXPECT_EQ(b.simple_below, a.simple_below) << a.name;
          for (auto [mine, theirs] : {std::pair{b.mesh, a.mesh}, std::pair{b.simple_mesh, a.simple_mesh}}) {
            if (!mine) continue;
            EXPECT_FALSE(mine->made()) << a.name << ": nothing drawn ahead";
            EXPECT_TRUE(same_bits(mine->bounds_min, theirs->bounds_min)) << a.name;
            EXPECT_TRUE(same_bits(mine->bounds_max, theirs->bounds_max)) << a.name;
            const Mesh& made = mine->ready();
            EXPECT_TRUE(same_bits(made.bounds_min, theirs->bounds_min)) << a.name;
            EXPECT_TRUE(same_bits(made.bounds_max, theirs->bounds_max)) << a.name;
            EXPECT_EQ(made.triangle_count(), theirs->ready().triangle_count()) << a.name;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace mf
