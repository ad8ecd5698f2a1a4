// The renderer draws what the scene holds, where the camera puts it.
#include <gtest/gtest.h>

#include "art/mesh_builder.h"
#include "platform/camera.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "tests/platform/render_support.h"

namespace mf {
namespace {

// Renders a red and a blue cube offscreen and samples single pixels at the places where the camera
// projects known world points. SetUp loads a scene whose build() stores pointers to the camera and
// both renderers, then runs one frame. The tests switch, hide, reshape or mirror the red cube
// through those pointers, run another frame so the change is drawn, and compare the pixel with the
// expected colour.
constexpr Vec3 kRed{0.9f, 0.15f, 0.1f};
constexpr Vec3 kSky{0.2f, 0.3f, 0.5f};

class RenderSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!view.ok()) GTEST_SKIP() << "no offscreen GL here";
    // This must equal the offscreen window's size: projected() returns screen pixels, and the
    // tests use them directly as picture pixels.
    Screen::set_size(540, 960);
    SceneManager::register_scene(0, "render", [this](Scene& s) { build(s); });
    engine.load_scene_now(0);
    engine.frame();
  }

  void build(Scene& s) {
    GameObject& cam = s.create("camera");
    cam.tag = "MainCamera";
    cam.transform().local_position = {0, 3, -8};
    cam.transform().look_at({0, 0.5f, 0});
    camera = &cam.add<Camera>();
    camera->background = Vec4(kSky, 1);
    render_settings() = RenderSettings{};
    render_settings().ambient_light = {0.6f, 0.6f, 0.6f, 1};
    render_settings().sun_intensity = 0.4f;

    art::MeshBuilder b;
    // Both objects get this mesh, and its centre at height 0.5 is the point the tests project.
    auto cube = b.box({0, 0.5f, 0}, {1, 1, 1}).build();
    auto flat = [](Vec3 c) {
      auto m = make_material("flat", Vec4(c, 1));
      // Unlit keeps the colour exact, so the tests can ask for a match within 0.05. The blue cube
      // is lit, so only its blue is compared with its red.
      m->unlit = true;
      return m;
    };
    GameObject& red = s.create("red");
    red_renderer = &red.add<MeshRenderer>(cube, std::vector{flat(kRed)});
    GameObject& blue = s.create("blue");
    blue.transform().local_position = {-2.5f, 0, 0};
    blue_renderer = &blue.add<MeshRenderer>(cube, std::vector{make_material("lit", {0.2f, 0.4f, 1.0f, 1})});
  }

  Vec2 projected(Vec3 world) const {
    const Vec3 p = camera->world_to_screen_point(world);
    return {p.x, p.y};
  }

  Engine engine;
  testing::OffscreenRenderer view{engine};
  Camera* camera = nullptr;
  MeshRenderer* red_renderer = nullptr;
  MeshRenderer* blue_renderer = nullptr;
};

TEST_F(RenderSceneTest, MeshColourAppearsWhereTheCameraProjectsIt) {
  testing::Picture p = view.capture("mesh_colour");
  // A failed capture returns an empty picture and at() does not check its range, so the size is
  // asserted before any pixel is read.
  ASSERT_EQ(p.width, 540);
  ASSERT_EQ(p.height, 960);
  EXPECT_LT(glm::length(p.at(projected({0, 0.5f, 0})) - kRed), 0.05f);
  EXPECT_LT(glm::length(p.at(5, 5) - kSky), 0.05f) << "corners show the camera background";
  const Vec3 blue = p.at(projected({-2.5f, 0.5f, 0}));
  EXPECT_GT(blue.b, blue.r + 0.3f) << "the lit blue box is drawn left of the red one";
}

TEST_F(RenderSceneTest, SwitchedOffRendererDisappearsAndComesBack) {
  red_renderer->set_enabled(false);
  engine.frame();
  const Vec2 centre = projected({0, 0.5f, 0});
  // Red and the sky colour are about 0.82 apart, so 0.3 tells them apart with room to spare.
  EXPECT_GT(glm::length(view.capture("renderer_off").at(centre) - kRed), 0.3f);
  red_renderer->set_enabled(true);
  engine.frame();
  EXPECT_LT(glm::length(view.capture("renderer_on").at(centre) - kRed), 0.05f);
}

TEST_F(RenderSceneTest, HiddenObjectIsNotDrawn) {
  red_renderer->object().set_active(false);
  engine.frame();
  EXPECT_GT(glm::length(view.capture("object_hidden").at(projected({0, 0.5f, 0})) - kRed), 0.3f);
}

TEST_F(RenderSceneTest, MirroredObjectShowsItsOutside) {
  // A red box around a smaller blue one: from outside only red shows; drawn inside out, the
  // far faces of the blue box would.
  art::MeshBuilder b;
  b.color({1, 1, 1, 1}).box({0, 0.5f, 0}, {1, 1, 1});
  b.color({0.1f, 0.2f, 1.0f, 1}).box({0, 0.5f, 0}, {0.6f, 0.6f, 0.6f});
  // Only the red renderer changes its mesh; it keeps its flat red material, and the blue object
  // keeps the shared cube.
  red_renderer->mesh = b.build();
  const Vec2 centre = projected({0, 0.5f, 0});
  // One negative factor turns the winding of the triangles round, which is what could show the box
  // inside out. Two negative factors, as in (-1, 1, -1), cancel out and amount to a half turn
  // about y.
  for (const Vec3 scale : {Vec3(1, 1, 1), Vec3(-1, 1, 1), Vec3(1, 1, -1), Vec3(-1, 1, -1)}) {
    red_renderer->transform().local_scale = scale;
    engine.frame();
    EXPECT_LT(glm::length(view.capture("mirrored").at(centre) - kRed), 0.05f) << scale.x << " " << scale.y << " " << scale.z;
  }
}

}  // namespace
}  // namespace mf
