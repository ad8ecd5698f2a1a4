// A screen of UI alone that does not change is drawn once and kept; any change to what it shows
// draws it again, and a screen with the world in it is drawn every frame.
#include <gtest/gtest.h>

#include <functional>

#include "art/mesh_builder.h"
#include "platform/backends/gles/renderer.h"
#include "platform/camera.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/ui.h"
#include "tests/platform/render_support.h"

namespace mf {
namespace {

// Compares the renderer's count of drawn frames before and after a run of engine frames, on a
// small scene of one camera and one canvas box. SetUp builds that scene and keeps pointers to the
// box's image and label, so a test can alter them between runs. The view is declared after the
// engine it is built on, and so is destroyed before it. Without offscreen GL, SetUp skips before
// the renderer pointer is set.
class RenderStillFrames : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!view.ok()) GTEST_SKIP() << "no offscreen GL here";
    Screen::set_size(540, 960);
    SceneManager::register_scene(0, "still", [this](Scene& s) {
      GameObject& cam = s.create("camera");
      cam.tag = "MainCamera";
      cam.add<Camera>().background = {0.1f, 0.1f, 0.2f, 1};
      GameObject& canvas = s.create("canvas");
      canvas.add<Canvas>();
      GameObject& box = s.create("box", &canvas);
      box.add<RectTransform>().anchor_at({0.5f, 0.5f}, {600, 300});
      image = &box.add<Image>();
      image->color = {0.9f, 0.1f, 0.1f, 1};
      label = &box.add<Label>();
      label->text = "still";
    });
    engine.load_scene_now(0);
    renderer = static_cast<gles::GlesRenderer*>(engine.renderer());
  }
  long drawn_over(int frames) {
    long before = renderer->frames_drawn();
    engine.run_frames(frames);
    return renderer->frames_drawn() - before;
  }

  Engine engine;
  testing::OffscreenRenderer view{engine};
  gles::GlesRenderer* renderer = nullptr;
  Image* image = nullptr;
  Label* label = nullptr;
};

TEST_F(RenderStillFrames, AnUnchangedScreenIsDrawnOnce) {
  EXPECT_EQ(drawn_over(30), 1);
  // The centre of the 540 by 960 window, where the red box is anchored.
  Vec3 red = view.capture("still-frame").at(270, 480);
  EXPECT_GT(red.r, 0.8f) << "the kept frame is the screen";
}

TEST_F(RenderStillFrames, EachChangeDrawsAgain) {
  // Uses up the scene's first draw, so that each change below starts from a kept frame.
  drawn_over(2);
  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  // The changes add up, as nothing is put back. The box is moved after its image is disabled, and
  // its label is what still shows the move.
  const Change changes[] = {
      {"text", [&] { label->text = "moved on"; }},
      {"colour", [&] { image->color = {0.1f, 0.9f, 0.1f, 1}; }},
      {"fill", [&] { image->fill_amount = 0.5f; }},
      {"hidden", [&] { image->set_enabled(false); }},
      {"place", [&] { image->object().get<RectTransform>()->anchored_position = {10, 0}; }},
      {"window", [&] { Screen::set_size(540, 900); }},
  };
  for (const Change& c : changes) {
    c.apply();
    EXPECT_EQ(drawn_over(3), 1) << c.what;
  }
}

// Nothing moves between these frames, yet each of the 5 is drawn because a mesh is in the scene.
TEST_F(RenderStillFrames, TheWorldIsDrawnEveryFrame) {
  GameObject& cube = SceneManager::active().create("cube");
  art::MeshBuilder b;
  b.color({1, 1, 1, 1}).box({0, 0, 5}, {1, 1, 1});
  cube.add<MeshRenderer>().mesh = b.build();
  EXPECT_EQ(drawn_over(5), 5);
}

}  // namespace
}  // namespace mf
