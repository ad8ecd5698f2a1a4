// The UI and text the renderer draws over the world: image fill, labels, pictures, the looks of
// buttons, world-space canvases, world texts, and the screenshot file itself.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "art/pictures.h"
#include "platform/camera.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/text3d.h"
#include "platform/ui.h"
#include "tests/platform/render_support.h"

namespace mf {
namespace {

// Puts UI elements and text over a plain sky background and checks their pixels in offscreen
// pictures. build() lays out a screen canvas with a bar, a label, a button and a picture, and adds
// a bar and a text placed in the world; SetUp then runs the first frame. Each drawing test sets a
// property through a stored pointer, runs a frame and captures it. Screen elements are located by
// their reference rectangles, world elements by projecting their positions with the camera. The
// last test checks the screenshot file instead of its colours.
constexpr Vec3 kSky{0.2f, 0.3f, 0.5f};
constexpr Vec3 kRed{0.9f, 0.1f, 0.1f};
constexpr Vec3 kYellow{1.0f, 0.85f, 0.1f};

// A 540 x 960 picture of a 1080 x 1920 reference screen: one reference pixel is half a pixel.
class RenderUiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!view.ok()) GTEST_SKIP() << "no offscreen GL here";
    Screen::set_size(540, 960);
    SceneManager::register_scene(0, "ui", [this](Scene& s) { build(s); });
    engine.load_scene_now(0);
    engine.frame();
  }

  GameObject& ui_object(Scene& s, const std::string& name, GameObject& parent, Rect r) {
    GameObject& o = s.create(name, &parent);
    auto& rt = o.add<RectTransform>();
    // With anchors and pivot all in one corner, the rectangle's x and y are plain distances from
    // the top left of the canvas, the same numbers the tests pass to share().
    rt.anchor_min = rt.anchor_max = rt.pivot = {0, 0};
    rt.anchored_position = {r.x, r.y};
    rt.size_delta = {r.w, r.h};
    return o;
  }

  void build(Scene& s) {
    GameObject& cam = s.create("camera");
    cam.tag = "MainCamera";
    cam.transform().local_position = {0, 0, -10};
    camera = &cam.add<Camera>();
    camera->background = Vec4(kSky, 1);
    render_settings() = RenderSettings{};

    GameObject& canvas = s.create("canvas");
    canvas.add<Canvas>();
    bar = &ui_object(s, "bar", canvas, {100, 100, 400, 100}).add<Image>();
    bar->color = Vec4(kRed, 1);
    label = &ui_object(s, "label", canvas, {100, 300, 800, 200}).add<Label>();
    // The label starts empty so that a test can first show that its area holds no white.
    label->text = "";
    label->font_size = 120;
    label->color = {1, 1, 1, 1};
    GameObject& button_object = ui_object(s, "button", canvas, {100, 600, 300, 200});
    button_image = &button_object.add<Image>();
    button_image->color = {0.2f, 0.8f, 0.3f, 1};
    button = &button_object.add<Button>();
    picture = &ui_object(s, "picture", canvas, {600, 600, 300, 300}).add<Image>();
    picture->sprite = art::monster_picture(3);

    // A world-space bar and a world text in the middle of the view.
    GameObject& world_bar = s.create("world_bar");
    world_bar.transform().local_position = {-2, 0, 0};
    auto& world_canvas = world_bar.add<Canvas>();
    world_canvas.render_mode = RenderMode::WorldSpace;
    world_canvas.size = {100, 40};
    // At 0.02 units per pixel the 100 x 40 canvas is 2 by 0.8 world units.
    world_canvas.world_units_per_pixel = 0.02f;
    world_bar.add<Image>().color = Vec4(kRed, 1);
    GameObject& text_object = s.create("coin_text");
    text_object.transform().local_position = {2, 0, 0};
    coin_text = &text_object.add<Text3D>();
    coin_text->color = Vec4(kYellow, 1);
    coin_text->font_size = 1.2f;
  }

  // Share of pixels in the reference rect (halved into picture pixels) close to `colour`.
  float share(const testing::Picture& p, Vec3 colour, Rect reference, float tolerance = 0.12f) const {
    // For example {110, 110, 80, 80} becomes the pixels from 55 up to 95 both ways, 1600 in all.
    return p.share_near(colour, tolerance, static_cast<int>(reference.x / 2), static_cast<int>(reference.y / 2),
                        static_cast<int>((reference.x + reference.w) / 2), static_cast<int>((reference.y + reference.h) / 2));
  }

  // Counts pixels that differ from the sky by more than 0.3, whether lighter or darker. The centre
  // is in picture pixels, not reference ones, and half must be above zero or there is nothing to
  // divide by.
  float bright_share(const testing::Picture& p, Vec2 centre, int half) const {
    int bright = 0, total = 0;
    for (int y = static_cast<int>(centre.y) - half; y < static_cast<int>(centre.y) + half; ++y)
      for (int x = static_cast<int>(centre.x) - half; x < static_cast<int>(centre.x) + half; ++x, ++total)
        if (glm::length(p.at(x, y) - kSky) > 0.3f) ++bright;
    return static_cast<float>(bright) / static_cast<float>(total);
  }

  Engine engine;
  testing::OffscreenRenderer view{engine};
  Camera* camera = nullptr;
  Image* bar = nullptr;
  Label* label = nullptr;
  Image* button_image = nullptr;
  Button* button = nullptr;
  Image* picture = nullptr;
  Text3D* coin_text = nullptr;
};

TEST_F(RenderUiTest, ImageFillAmountDrawsThatShareOfTheRect) {
  struct Case {
    float fill;
    FillOrigin origin;
    float left_red, right_red;  // expected share of red in the left and right quarter
  };
  // The bar spans x from 100 to 500. Half filled from the left it covers 100 to 300, so the sample
  // at 110 to 190 is red and the one at 410 to 490 is not; filled from the right it is the other
  // way round.
  for (const Case& c : {Case{1.0f, FillOrigin::Left, 1, 1}, Case{0.5f, FillOrigin::Left, 1, 0},
                        Case{0.5f, FillOrigin::Right, 0, 1}, Case{0.0f, FillOrigin::Left, 0, 0}}) {
    bar->fill_amount = c.fill;
    bar->fill_origin = c.origin;
    engine.frame();
    const testing::Picture p = view.capture("ui_fill");
    EXPECT_NEAR(share(p, kRed, {110, 110, 80, 80}), c.left_red, 0.05f) << "fill " << c.fill;
    EXPECT_NEAR(share(p, kRed, {410, 110, 80, 80}), c.right_red, 0.05f) << "fill " << c.fill;
  }
}

// Icons, glyphs, pictures and panels are drawn by different builds of one program, in the order
// of the layer; each icon covers part of its square, the panel shapes all of it.
TEST_F(RenderUiTest, BuiltInSpritesDrawTheirShapes) {
  const Rect square{250, 100, 100, 100};  // the middle of the 400 x 100 bar: the icons' square
  const struct {
    const char* sprite;
    // The bounds leave room for smooth edges yet still tell a shape from a filled square: a circle
    // touching all four sides covers pi / 4, about 0.785, which lies between 0.7 and 0.85.
    float least, most;  // share of the square in the bar's colour
  } cases[] = {{"", 0.97f, 1.0f},     {"gradient", 0.97f, 1.0f}, {"circle", 0.7f, 0.85f}, {"star", 0.55f, 0.75f},
               {"heart", 0.4f, 0.65f}, {"check", 0.1f, 0.25f},    {"cross", 0.2f, 0.35f},  {"play", 0.2f, 0.35f},
               {"ring", 0.2f, 0.35f},  {"coin", 0.45f, 0.7f}};
  for (const auto& c : cases) {
    bar->sprite = c.sprite;
    engine.frame();
    const testing::Picture p = view.capture(std::string("sprite_") + (*c.sprite ? c.sprite : "plain"));
    const float red = share(p, kRed, square, 0.2f);
    EXPECT_GE(red, c.least) << c.sprite;
    EXPECT_LE(red, c.most) << c.sprite;
    if (std::string(c.sprite) == "gradient") {
      // The bar takes up rows 50 to 99 of the picture, so these points lie just inside its top and
      // bottom edges. Green shows the lightening well because the bar's own colour has only 0.1 of
      // it.
      const Vec3 top = p.at(150, 52), bottom = p.at(150, 98);
      EXPECT_GT(top.g, bottom.g + 0.05f) << "lighter at the top";
    }
  }
}

TEST_F(RenderUiTest, LabelTextIsDrawnInItsColour) {
  const Rect area{100, 300, 800, 200};
  // Nothing white may be in the area before the text is set, so the white counted later can only
  // come from the glyphs.
  EXPECT_EQ(share(view.capture("label_empty"), {1, 1, 1}, area, 0.1f), 0.0f);
  label->text = "HELLO 123";
  engine.frame();
  const float white = share(view.capture("label_text"), {1, 1, 1}, area, 0.1f);
  EXPECT_GT(white, 0.05f) << "the glyphs cover part of the label";
  EXPECT_LT(white, 0.6f) << "glyphs, not a filled box";
}

TEST_F(RenderUiTest, DisabledButtonIsGreyedOut) {
  // The button covers pixels 50 to 200 across and 300 to 400 down, which makes this its centre.
  const Vec3 normal = view.capture("button_normal").at(125, 350);
  EXPECT_LT(glm::length(normal - Vec3(0.2f, 0.8f, 0.3f)), 0.06f);
  button->interactable = false;
  engine.frame();
  const Vec3 disabled = view.capture("button_disabled").at(125, 350);
  // Greying is measured as lost contrast between green and red: about 0.6 normally, so it must
  // fall below about 0.3.
  EXPECT_LT(disabled.g - disabled.r, (normal.g - normal.r) * 0.5f) << "a disabled button is greyed";
}

TEST_F(RenderUiTest, PictureOfAModelShowsTheModel) {
  // The picture covers pixels 300 to 450 both ways; the 80 x 80 box around its centre stays inside
  // it.
  EXPECT_GT(bright_share(view.capture("picture"), {375, 375}, 40), 0.3f);
}

TEST_F(RenderUiTest, WorldCanvasAndWorldTextAreDrawnWhereTheCameraPutsThem) {
  const Vec3 bar_at = camera->world_to_screen_point({-2, 0, 0});
  testing::Picture p = view.capture("world_canvas");
  EXPECT_LT(glm::length(p.at(Vec2(bar_at)) - kRed), 0.1f);
  const Vec3 text_at = camera->world_to_screen_point({2, 0, 0});
  // The same box is measured before and after the text is set. It must hold no yellow at first,
  // and then at least 5 percent of its 4800 pixels.
  EXPECT_EQ(p.share_near(kYellow, 0.15f, int(text_at.x) - 40, int(text_at.y) - 30, int(text_at.x) + 40, int(text_at.y) + 30), 0.0f);
  coin_text->text = "5$";
  engine.frame();
  p = view.capture("world_text");
  EXPECT_GT(p.share_near(kYellow, 0.15f, int(text_at.x) - 40, int(text_at.y) - 30, int(text_at.x) + 40, int(text_at.y) + 30), 0.05f);
}

TEST_F(RenderUiTest, ScreenshotWritesAPngOfTheFrameOrReportsWhyNot) {
  // A folder of this process's own: other builds' test binaries may run this test meanwhile.
  const auto folder =
      std::filesystem::temp_directory_path() / "mf_render_tests" / ("nested-" + std::to_string(::getpid()));
  const auto file = folder / "shot.png";
  std::filesystem::remove_all(folder);
  // The folder was just removed, so success also shows that the screenshot creates the folders it
  // needs.
  ASSERT_TRUE(engine.renderer()->screenshot(file));
  int w = 0, h = 0, channels = 0;
  ASSERT_TRUE(stbi_info(file.string().c_str(), &w, &h, &channels)) << "a PNG stb can read";
  EXPECT_EQ(w, 540);
  EXPECT_EQ(h, 960);
  // Folders can't be created under /proc, so the call has to report failure by its return value.
  EXPECT_FALSE(engine.renderer()->screenshot("/proc/no/such/dir/shot.png"));
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace mf
