// The mesh builder shares equal corners and builds a simpler copy of a drawing; unit models
// carry that copy for when they are small on screen.
#include <gtest/gtest.h>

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
    EXPECT_LT(part.simple_mesh->triangle_count() * 10, part.mesh->triangle_count() * 7);
    EXPECT_EQ(part.simple_mesh->submesh_count(), part.mesh->submesh_count());
  }
}

}  // namespace
}  // namespace mf
