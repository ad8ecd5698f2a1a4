// Every material feature draws: each is built into its own shader program, so a feature that no
// test draws could fail to compile or lose its effect unseen.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "art/mesh_builder.h"
#include "platform/camera.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "tests/platform/render_support.h"

namespace mf {
namespace {

// Draws a single box offscreen and judges what its material does by colour statistics over the
// middle of the picture. Loading scene 0 runs build(), which creates the camera, the light
// settings and the box, and fills the pointers the tests work through. A test then changes the
// shared material, the render settings or the scene, and look() renders a frame and measures it.
// The lighting test measures a matte look first and compares each later picture with it, so every
// change has to be undone before the next.
constexpr Vec3 kSky{0.2f, 0.3f, 0.5f};
constexpr Vec3 kBase{0.9f, 0.2f, 0.1f};
constexpr Vec3 kSecond{0.1f, 0.8f, 0.2f};

// One big box filling the picture from side to side, facing the camera.
class RenderMaterialsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Skipping here also keeps the test body from running, so the bodies may use the renderer and
    // the pointers without checking them.
    if (!view.ok()) GTEST_SKIP() << "no offscreen GL here";
    Screen::set_size(540, 960);
    SceneManager::register_scene(0, "materials", [this](Scene& s) { build(s); });
    engine.load_scene_now(0);
  }

  void build(Scene& s) {
    GameObject& cam = s.create("camera");
    cam.tag = "MainCamera";
    cam.transform().local_position = {0, 0, -6};
    cam.transform().look_at({0, 0, 0});
    cam.add<Camera>().background = Vec4(kSky, 1);
    // These settings are reached through a global function, not through the scene, so they start
    // from defaults here and fog or light from another test can't tint the picture.
    render_settings() = RenderSettings{};
    render_settings().ambient_light = {0.5f, 0.5f, 0.5f, 1};
    render_settings().sun_intensity = 0.3f;
    material = make_material("tested", Vec4(kBase, 1));
    art::MeshBuilder b;
    GameObject& box = s.create("box");
    box.add<MeshRenderer>(b.box({0, 0, 0}, {4, 4, 0.5f}).build(), std::vector{material});
    scene = &s;
  }

  // Mean colour of the box's middle, and the shares of pixels near the two pattern colours.
  struct Look {
    Vec3 mean{0.0f};
    float base = 0, second = 0;
  };
  Look look(const std::string& name) {
    engine.frame();
    const testing::Picture p = view.capture(name);
    Look l;
    int n = 0;
    // The window is 340 x 560 pixels, 190400 in all, and the shares below use the same rectangle.
    for (int y = 200; y < 760; ++y)
      for (int x = 100; x < 440; ++x, ++n) l.mean += p.at(x, y);
    l.mean /= static_cast<float>(n);
    l.base = p.share_near(kBase, 0.12f, 100, 200, 440, 760);
    l.second = p.share_near(kSecond, 0.12f, 100, 200, 440, 760);
    return l;
  }

  Engine engine;
  testing::OffscreenRenderer view{engine};
  std::shared_ptr<Material> material;
  Scene* scene = nullptr;
};

// The two colours lie about 1.0 apart and each match allows 0.12, so no pixel counts for both. The
// 0.03 floor asks for some 5700 pixels of each.
TEST_F(RenderMaterialsTest, EveryPatternShowsBothColours) {
  material->unlit = true;  // exact colours, so both can be counted
  material->pattern_color = Vec4(kSecond, 1);
  material->pattern_scale = 1.0f;
  const struct {
    Pattern pattern;
    const char* name;
  } cases[] = {{Pattern::Stripes, "stripes"}, {Pattern::Checker, "checker"}, {Pattern::Gradient, "gradient"},
               {Pattern::Dots, "dots"},       {Pattern::Grid, "grid"}};
  for (const auto& c : cases) {
    material->pattern = c.pattern;
    const Look l = look(std::string("pattern_") + c.name);
    EXPECT_GT(l.base, 0.03f) << c.name;
    EXPECT_GT(l.second, 0.03f) << c.name;
  }
  // The second colour is still set on the material, so a share of exactly zero shows that it is
  // ignored without a pattern.
  material->pattern = Pattern::None;
  const Look plain = look("pattern_none");
  EXPECT_GT(plain.base, 0.99f);
  EXPECT_EQ(plain.second, 0.0f);
}

TEST_F(RenderMaterialsTest, LightingFeaturesChangeThePicture) {
  material->set_float("_Glossiness", 0.0f);
  material->set_float("_Rim", 0.0f);
  const Vec3 matte = look("lit_matte").mean;
  EXPECT_LT(glm::length(matte - kBase), 0.6f) << "lit, but still the material's colour";

  const struct {
    const char* name;
    std::function<void()> change;
    std::function<void()> undo;
    std::function<bool(Vec3 changed, Vec3 matte)> shows;
  } cases[] = {
      {"emissive", [&] { material->emissive = {0, 0, 0.6f, 0}; }, [&] { material->emissive = Vec4(0.0f); },
       [](Vec3 c, Vec3 m) { return c.b > m.b + 0.3f; }},
      {"point light",
       [&] {
         GameObject& lamp = scene->create("lamp");
         // The lamp stands between the camera at z = -6 and the box at the origin, so it lights
         // the side in view.
         lamp.transform().local_position = {0, 0, -1.5f};
         Light& light = lamp.add<Light>();
         light.color = {1, 1, 1, 1};
         light.intensity = 2.0f;
         light.range = 6.0f;
       },
       [&] { scene->find("lamp")->set_active(false); }, [](Vec3 c, Vec3 m) { return c.r > m.r + 0.2f; }},
      {"fog",
       [&] {
         render_settings().fog = true;
         render_settings().fog_start = 0.0f;
         // Fog is complete one unit away and the box is several units off, so it must turn almost
         // pure white.
         render_settings().fog_end = 1.0f;
         render_settings().fog_color = {1, 1, 1, 1};
       },
       [&] { render_settings().fog = false; }, [](Vec3 c, Vec3) { return glm::length(c - Vec3(1.0f)) < 0.05f; }},
  };
  for (const auto& c : cases) {
    c.change();
    const Vec3 changed = look(std::string("lit_") + c.name).mean;
    EXPECT_TRUE(c.shows(changed, matte)) << c.name << ": " << changed.r << " " << changed.g << " " << changed.b;
    // The same matte value serves all cases, so a change left behind would spoil the cases after
    // it; the look after undoing has to match within 0.01.
    c.undo();
    EXPECT_LT(glm::length(look(std::string("lit_after_") + c.name).mean - matte), 0.01f) << c.name << " undone";
  }
}

}  // namespace
}  // namespace mf
