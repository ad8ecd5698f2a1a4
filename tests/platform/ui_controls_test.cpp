// Controls: toggles and their graphic, buttons bound to operations, and how the automation
// interface finds a control to click (and why it cannot).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/automation.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/script.h"
#include "platform/ui.h"

namespace mf {
namespace {

EngineConfig screen_of(float width, float height) {
  EngineConfig config;
  config.screen_width = width;
  config.screen_height = height;
  return config;
}

// The members are initialised in the order they are declared, and each needs the one before: the
// engine must be up before a scene is active, the scene before the root is created, the root
// before it gets its canvas. Keep that order.
class UiControlsTest : public ::testing::Test {
 protected:
  Engine engine;
  Scene& scene = SceneManager::active();
  GameObject& root = scene.create("Canvas");
  Canvas& canvas = root.add<Canvas>();

  // Places an object by its offset from the parent's top left corner: {100, 100, 200, 100} covers
  // x from 100 to 300 and y from 100 to 200. It has no graphic or control until the test adds one.
  GameObject& ui_object(const char* name, Rect r, GameObject* parent = nullptr) {
    GameObject& o = scene.create(name, parent ? parent : &root);
    o.add<RectTransform>().anchor_at({0, 0}, r.size(), r.min());
    return o;
  }
};

TEST(UiToggle, ShowsItsGraphicAndReportsOnlyChanges) {
  Engine engine;
  // Fields are set by the scene builder; awake comes once the whole scene exists.
  SceneManager::register_scene(0, "toggles", [](Scene& s) {
    GameObject& root = s.create("Canvas");
    root.add<Canvas>();
    GameObject& o = s.create("sound", &root);
    o.add<RectTransform>().anchor_at({0, 0}, {100, 100}, {100, 100});
    Toggle& toggle = o.add<Toggle>();
    toggle.graphic = s.create("check", &o);
    s.create("bare").add<Toggle>().is_on = true;  // a toggle without graphic is fine
  });
  engine.load_scene_now(0);
  Scene& scene = SceneManager::active();
  Toggle& toggle = *scene.find("sound")->get<Toggle>();
  GameObject& check = *scene.find("check");
  // Nothing has been clicked yet: the graphic was hidden on loading to match a toggle that starts
  // off.
  EXPECT_FALSE(check.active_self());
  std::vector<bool> heard;
  toggle.on_value_changed.add_listener([&](bool on) { heard.push_back(on); });

  toggle.click();
  EXPECT_TRUE(toggle.is_on);
  EXPECT_TRUE(check.active_self());
  toggle.set_is_on(true);          // no change: nobody hears
  toggle.set_is_on(false, false);  // silent change: the graphic follows, nobody hears
  EXPECT_FALSE(check.active_self());
  EXPECT_EQ(heard, (std::vector<bool>{true}));

  // Through the pointer, as a player does.
  InputFeed::pointer_move({150, 150});
  // The toggle covers 100 to 200 both ways, so this is its centre. Press and release go in
  // separate frames, and the click is counted at the release.
  InputFeed::pointer_press({150, 150});
  engine.frame();
  InputFeed::pointer_release({150, 150});
  engine.frame();
  // The silent change had switched the toggle off, so this click turns it on again and the second
  // entry is another true, not a false.
  EXPECT_EQ(heard, (std::vector<bool>{true, true}));
  EXPECT_TRUE(check.active_self());
}

class Receiver : public Component {
 public:
  int fights = 0;
  // Exposed in awake() under the name that a button is bound to. The button knows only the object
  // and this name, not the Receiver type.
  void awake() override { expose("btn_fight", [this] { ++fights; }); }
};

TEST_F(UiControlsTest, BoundButtonSendsItsOperationAndSaysWhenNobodyHandlesIt) {
  GameObject& manager = scene.create("UiManager");
  Receiver& receiver = manager.add<Receiver>();
  Button& fight = ui_object("fight", {0, 0, 100, 100}).add<Button>();
  fight.bind(manager, "btn_fight");
  EXPECT_EQ(fight.operation, "btn_fight");
  fight.click();
  EXPECT_EQ(receiver.fights, 1);

  // Capturing starts after the click that worked, so the log holds only what the failing clicks
  // report.
  Debug::Capture log;
  Button& stray = ui_object("stray", {0, 0, 10, 10}).add<Button>();
  stray.bind(manager, "btn_nothing");
  stray.click();
  EXPECT_TRUE(log.contains("error: button 'stray': nothing on 'UiManager' handles 'btn_nothing'")) << log.lines().size();

  // The fight button keeps its binding although the object behind it is gone, so its click must
  // notice that and report it. The receiver reference is dead from here on as well.
  destroy_immediate(manager);
  fight.click();
  EXPECT_TRUE(log.contains("error: button 'fight': the object that handles 'btn_fight' is gone"));
}

struct CentreCase {
  const char* name;
  const char* why;  // empty: a centre is found
};

TEST_F(UiControlsTest, ClickableCentreFindsShownUncoveredControlsOrSaysWhyNot) {
  ui_object("ok", {100, 100, 200, 100}).add<Button>();
  ui_object("off", {100, 300, 200, 100}).add<Button>().interactable = false;
  GameObject& hidden_panel = ui_object("panel", {0, 0, 1080, 1920});
  ui_object("hidden", {100, 500, 200, 100}, &hidden_panel).add<Button>();
  hidden_panel.set_active(false);
  ui_object("under", {100, 700, 200, 100}).add<Button>();
  // Spans x 150 to 450 and y 650 to 950, which takes in the centre of 'under' at (200, 750). It is
  // a plain image with no control on it, and that is enough to cover a button.
  ui_object("cover", {150, 650, 300, 300}).add<Image>();
  ui_object("picture", {600, 100, 100, 100}).add<Image>();
  ui_object("far", {2000, 100, 100, 100}).add<Button>();
  // The object name differs from the operation, so looking up 'btn_play' can succeed only through
  // the binding. Nothing on the root handles the operation, which does not matter as the button is
  // never clicked.
  ui_object("play_button", {600, 300, 200, 100}).add<Button>().bind(root, "btn_play");

  const CentreCase cases[] = {
      {"ok", ""},
      {"btn_play", ""},  // no object of that name: found by its bound operation
      {"off", "'off' is not interactable"},
      {"hidden", "'hidden' is hidden"},
      {"under", "'under' is covered by 'cover'"},
      {"picture", "'picture' is not a button or toggle on a shown canvas"},
      {"far", "'far' is off screen"},
      {"nothing", "no UI control named 'nothing'"},
  };
  for (const CentreCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Fresh for each case, so that a reason left by the previous one cannot show up in a lookup
    // that succeeds and should give none.
    std::string why;
    auto centre = engine.ui().clickable_centre(c.name, &why);
    EXPECT_EQ(why, c.why);
    EXPECT_EQ(centre.has_value(), std::string(c.why).empty());
  }
  auto ok = engine.ui().clickable_centre("ok");
  ASSERT_TRUE(ok);
  // The middle of the rect: 100 + 200 / 2 = 200 across and 100 + 100 / 2 = 150 down.
  EXPECT_NEAR(ok->x, 200, 1e-3f);
  EXPECT_NEAR(ok->y, 150, 1e-3f);
}

TEST(UiScriptClick, ClickByNameTapsTheControlOnAnyScreen) {
  // Wider than the reference screen: the corner button sits past x = 1080 in reference pixels.
  Engine engine(screen_of(1440, 1920));
  Scene& scene = SceneManager::active();
  GameObject& root = scene.create("Canvas");
  root.add<Canvas>();
  GameObject& corner = scene.create("btn_settings", &root);
  corner.add<RectTransform>().anchor_at({1, 0}, {100, 100}, {-10, 10});
  int clicks = 0;
  corner.add<Button>().on_click.add_listener([&] { ++clicks; });

  std::vector<Json> out;
  ScriptRunner runner(engine, [&](const Json& line) { out.push_back(line); });
  // The test runs no frames of its own, so the command has to carry the whole tap through, press
  // and release, before it returns.
  EXPECT_EQ(runner.run_line("click btn_settings", 1), ScriptRunner::Status::Ok);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(runner.run_line("click btn_missing", 2), ScriptRunner::Status::RuntimeError);
  ASSERT_FALSE(out.empty());
  // The runner reports through the callback given to it, so the reason for the failed command is
  // looked for in the last line it sent.
  EXPECT_NE(out.back().dump().find("no UI control named 'btn_missing'"), std::string::npos) << out.back().dump();

  Json dump = Automation::dump();
  EXPECT_EQ(dump["visible"], Json::array({"Canvas", "btn_settings"}));
}

}  // namespace
}  // namespace mf
