// What the renderer leaves out: boxes off screen, and detail too small to see.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "art/mesh_builder.h"
#include "platform/camera.h"
#include "platform/backends/gles/frame_view.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "tests/platform/render_support.h"

namespace mf {
namespace {

// A camera at the origin looking along +z, 60 degrees tall, 540 x 960, near 0.3, far 100.
gles::FrameView forward_view() {
  gles::FrameView v;
  v.width = 540;
  v.height = 960;
  v.camera_position = Vec3(0.0f);
  v.camera_forward = {0, 0, 1};
  v.view = glm::lookAt(Vec3(0.0f), Vec3(0, 0, 1), Vec3(0, 1, 0));
  v.projection = glm::perspective(glm::radians(60.0f), 540.0f / 960.0f, 0.3f, 100.0f);
  // Projection stands on the left because glm multiplies column vectors: a world point goes
  // through the view first.
  v.view_proj = v.projection * v.view;
  return v;
}

TEST(FrameViewTest, FrustumKeepsWhatCouldBeOnScreen) {
  const gles::Frustum frustum(forward_view().view_proj);
  // At 10 ahead the view reaches 10 * tan(30 deg) = 5.77 up and down, and 540 / 960 of that, 3.25,
  // to each side. So a box from x = -8 to -2 straddles an edge, while one ending at -38 is wholly
  // outside.
  const struct {
    const char* name;
    Vec3 lo, hi;
    bool seen;
  } cases[] = {
      {"ahead", {-1, -1, 9}, {1, 1, 11}, true},
      {"behind", {-1, -1, -11}, {1, 1, -9}, false},
      {"far to the left", {-40, -1, 9}, {-38, 1, 11}, false},
      {"across the left edge", {-8, -1, 9}, {-2, 1, 11}, true},
      {"above", {-1, 30, 9}, {1, 32, 11}, false},
      {"beyond the far plane", {-1, -1, 120}, {1, 1, 122}, false},
      {"around the camera", {-5, -5, -5}, {5, 5, 5}, true},
  };
  for (const auto& c : cases) EXPECT_EQ(frustum.may_see(c.lo, c.hi), c.seen) << c.name;
}

TEST(FrameViewTest, PixelHeightShrinksWithDistance) {
  const gles::FrameView v = forward_view();
  // A unit cube 10 ahead: its bounding sphere (1.73 across) against tan(30 deg) * 10 of the
  // view's half-height, which is 480 pixels.
  const float near = v.pixel_height({-0.5f, -0.5f, 9.5f}, {0.5f, 0.5f, 10.5f});
  // This comes to 0.3 * 480 = 144 pixels; with the centre moved from 10 to 20 ahead it halves to
  // 72.
  EXPECT_NEAR(near, 1.732f / (0.57735f * 10.0f) * 480.0f, 1.0f);
  EXPECT_NEAR(v.pixel_height({-0.5f, -0.5f, 19.5f}, {0.5f, 0.5f, 20.5f}), near / 2.0f, 1.0f);
  EXPECT_GE(v.pixel_height({-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}), 960.0f) << "around the camera counts as big";
}

// The two colours lie about 1.13 apart, far beyond the 0.05 the tests allow, so one cannot pass
// for the other.
constexpr Vec3 kNearColour{0.9f, 0.1f, 0.1f};
constexpr Vec3 kFarColour{0.1f, 0.9f, 0.1f};

// A renderer whose full mesh is red and whose simple mesh is green, in front of the camera.
class SimpleMeshTest : public ::testing::Test {
 protected:
  // The skip returns from here and the test body does not run, so the null camera and renderer are
  // never used.
  void SetUp() override {
    if (!view.ok()) GTEST_SKIP() << "no offscreen GL here";
    Screen::set_size(540, 960);
    SceneManager::register_scene(0, "detail", [this](Scene& s) {
      GameObject& cam = s.create("camera");
      cam.tag = "MainCamera";
      cam.add<Camera>().background = {0, 0, 0, 1};
      camera = cam.get<Camera>();
      render_settings() = RenderSettings{};
      // White and unlit, so the pixel read back can be compared directly with the colour built
      // into the mesh.
      auto flat = make_material("flat", Vec4(1.0f));
      flat->unlit = true;
      art::MeshBuilder b;
      GameObject& thing = s.create("thing");
      renderer = &thing.add<MeshRenderer>(b.color(Vec4(kNearColour, 1)).box({0, 0, 0}, {1, 1, 1}).build(),
                                          std::vector{flat});
      renderer->simple_mesh = b.color(Vec4(kFarColour, 1)).box({0, 0, 0}, {1, 1, 1}).build();
      // For scale, a unit cube in the 60 degree view above would be about 360 pixels at distance 4
      // and 48 at 30, on either side of this threshold.
      renderer->simple_below = 100.0f;
    });
    engine.load_scene_now(0);
  }

  // Moves the box straight along z, then draws, so the frame shows the new distance, and reads the
  // pixel its origin projects to.
  Vec3 colour_at_distance(float z) {
    renderer->transform().local_position = {0, 0, z};
    engine.frame();
    const Vec3 p = camera->world_to_screen_point({0, 0, z});
    return view.capture("simple_mesh").at(static_cast<int>(p.x), static_cast<int>(p.y));
  }

  // Must stay declared before the offscreen renderer, which is constructed from it and destroyed
  // first.
  Engine engine;
  testing::OffscreenRenderer view{engine};
  Camera* camera = nullptr;
  MeshRenderer* renderer = nullptr;
};

TEST_F(SimpleMeshTest, SmallOnScreenDrawsTheSimpleMesh) {
  EXPECT_LT(glm::length(colour_at_distance(4) - kNearColour), 0.05f) << "big on screen: the full mesh";
  EXPECT_LT(glm::length(colour_at_distance(30) - kFarColour), 0.05f) << "small on screen: the simple one";
  // The distance stays at 30, so only the threshold can account for the change of colour.
  renderer->simple_below = 0.0f;
  EXPECT_LT(glm::length(colour_at_distance(30) - kNearColour), 0.05f) << "no threshold: always the full mesh";
}

}  // namespace
}  // namespace mf
