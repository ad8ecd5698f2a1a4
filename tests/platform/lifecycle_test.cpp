// The object model's lifecycle: order of hooks, activation, destruction, scene loads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/time.h"

namespace mf {
namespace {

// Records hook calls as text in one shared list, then compares the list, or places in it, with the
// expected order. The fixture empties the list before each test and gives each an engine of its
// own. Scenes are registered as build functions and loaded either at once with load_scene_now or
// at the end of a frame with SceneManager::load. Handles taken before a destroy or a load show
// which objects are gone afterwards.
std::vector<std::string> g_events;

class Recorder : public Component {
 public:
  explicit Recorder(std::string tag) : tag_(std::move(tag)) {}
  void awake() override { g_events.push_back(tag_ + ".awake"); }
  void on_enable() override { g_events.push_back(tag_ + ".enable"); }
  void start() override { g_events.push_back(tag_ + ".start"); }
  // Only the first update is recorded, so running many frames does not flood the list.
  void update() override {
    if (!updated_) g_events.push_back(tag_ + ".update");
    updated_ = true;
  }
  void on_disable() override { g_events.push_back(tag_ + ".disable"); }
  void on_destroy() override { g_events.push_back(tag_ + ".destroy"); }

 private:
  std::string tag_;
  bool updated_ = false;
};

// The place of the first matching event, or -1 if it never happened.
int index_of(const std::string& e) {
  for (std::size_t i = 0; i < g_events.size(); ++i)
    if (g_events[i] == e) return static_cast<int>(i);
  return -1;
}

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { g_events.clear(); }
  Engine engine;
};

TEST_F(LifecycleTest, EveryAwakeOfASceneRunsBeforeAnyStartAndStartBeforeUpdate) {
  SceneManager::register_scene(0, "s", [](Scene& s) {
    s.create("a").add<Recorder>("a");
    GameObject& b = s.create("b");
    b.add<Recorder>("b");
    s.create("c", &b).add<Recorder>("c");
  });
  engine.load_scene_now(0);
  EXPECT_EQ(g_events, (std::vector<std::string>{"a.awake", "a.enable", "b.awake", "b.enable", "c.awake", "c.enable"}));
  engine.frame();
  EXPECT_LT(index_of("c.enable"), index_of("a.start"));
  EXPECT_LT(index_of("c.start"), index_of("a.update"));
  // The three starts come together: after the six events of the load, a.start is at 6, b.start at
  // 7, c.start at 8 and a.update at 9.
  EXPECT_EQ(index_of("a.start") + 3, index_of("a.update"));
}

TEST_F(LifecycleTest, HiddenObjectsAwakeWhenFirstShownAndHidingAParentHidesChildren) {
  GameObject* parent = nullptr;
  GameObject* child = nullptr;
  SceneManager::register_scene(0, "s", [&](Scene& s) {
    parent = &s.create("p");
    child = &s.create("c", parent);
    child->add<Recorder>("c");
    // Hidden while the scene is still being built, so the child's awake has not run yet and must
    // wait.
    parent->set_active(false);
  });
  engine.load_scene_now(0);
  engine.frame();
  EXPECT_TRUE(g_events.empty());
  EXPECT_FALSE(child->active_in_hierarchy());
  parent->set_active(true);
  // Showing the parent runs awake and enable inside the call; start and update wait for the next
  // frame.
  EXPECT_EQ(g_events, (std::vector<std::string>{"c.awake", "c.enable"}));
  engine.frame();
  EXPECT_EQ(g_events.back(), "c.update");
  parent->set_active(false);
  EXPECT_EQ(g_events.back(), "c.disable");
  // Hiding a parent leaves the child's own flag alone, so the child comes back when the parent
  // does.
  EXPECT_TRUE(child->active_self());
  EXPECT_FALSE(child->active_in_hierarchy());
}

TEST_F(LifecycleTest, DestroyHappensAtEndOfFrameOrAfterDelayAndEmptiesHandles) {
  engine.load_scene_now(-1);  // unknown: logs an error, no crash
  Scene& s = SceneManager::active();
  GameObject& now = s.create("now");
  now.add<Recorder>("now");
  GameObject& later = s.create("later");
  s.create("later_child", &later).add<Recorder>("kid");
  Handle<GameObject> h_now = now, h_later = later;
  // A handle to the component itself, to show that it goes when its object's parent is destroyed.
  Handle<Recorder> h_kid = later.children()[0]->get<Recorder>();
  destroy(now);
  EXPECT_TRUE(h_now);  // still there during this frame
  engine.frame();
  EXPECT_FALSE(h_now);
  EXPECT_LT(index_of("now.disable"), index_of("now.destroy"));
  destroy(later, 0.5f);
  // Stops short of the 0.5 second delay; the next run brings the total to 0.55 and passes it.
  engine.run_seconds(0.45);
  EXPECT_TRUE(h_later);
  engine.run_seconds(0.1);
  EXPECT_FALSE(h_later);
  EXPECT_FALSE(h_kid);
  EXPECT_NE(index_of("kid.destroy"), -1);
}

// Moves its object to the persistent scene during awake, so the move is done by the time
// load_scene_now returns.
class Survivor : public Component {
 public:
  void awake() override { SceneManager::dont_destroy_on_load(object()); }
};

TEST_F(LifecycleTest, SceneReloadKeepsOnlySurvivingObjects) {
  int builds = 0;
  SceneManager::register_scene(1, "game", [&](Scene& s) {
    ++builds;
    s.create("plain");
    // Made by the first build only, so a keeper found after the reload must be the original and
    // not a new copy.
    if (builds == 1) s.create("keeper").add<Survivor>();
  });
  engine.load_scene_now(1);
  Handle<GameObject> plain = SceneManager::active().find("plain");
  Handle<GameObject> keeper = SceneManager::persistent().find("keeper");
  ASSERT_TRUE(plain && keeper);
  SceneManager::load("game");
  EXPECT_TRUE(plain);  // the load happens at the end of the frame
  engine.frame();
  EXPECT_EQ(builds, 2);
  EXPECT_FALSE(plain);
  EXPECT_TRUE(keeper);
  EXPECT_EQ(SceneManager::active_build_index(), 1);
  EXPECT_NE(SceneManager::active().find("plain"), nullptr);
}

// Sees, while it is destroyed, whether an object of an earlier root is still there.
class Witness : public Component {
 public:
  // Set to the child under the first root. It reads empty once that object is freed, not merely
  // told of its destruction.
  Handle<GameObject> earlier;
  void on_destroy() override { g_events.push_back(earlier ? "earlier alive" : "earlier freed"); }
};

// Within one root's tree, every disable comes before the first destroy, parents ahead of children.
// The late child was created after the second root but still goes with the first, so the order
// follows the tree and not creation.
TEST_F(LifecycleTest, AnUnloadFinishesEachRootBeforeTheNext) {
  Handle<GameObject> first_child;
  SceneManager::register_scene(1, "game", [&](Scene& s) {
    GameObject& first = s.create("first");
    first.add<Recorder>("first");
    GameObject& child = s.create("child", &first);
    child.add<Recorder>("child");
    first_child = child;
    s.create("second").add<Recorder>("second");
    s.create("child", &first).add<Recorder>("late child");  // created after the second root
    s.create("third").add<Witness>().earlier = child;
  });
  SceneManager::register_scene(2, "empty", [](Scene&) {});
  engine.load_scene_now(1);
  // Drops the awake and enable events of the load, leaving just those of the unload.
  g_events.clear();
  engine.load_scene_now(2);
  EXPECT_EQ(g_events, (std::vector<std::string>{"first.disable", "child.disable", "late child.disable",
                                                "first.destroy", "child.destroy", "late child.destroy",
                                                "second.disable", "second.destroy", "earlier freed"}));
  EXPECT_FALSE(first_child);
}

TEST_F(LifecycleTest, FindByNameIsDepthFirstInCreationOrder) {
  engine.load_scene_now(-1);
  Scene& s = SceneManager::active();
  GameObject& a = s.create("a");
  GameObject& deep = s.create("x", &s.create("a1", &a));
  s.create("x", &a);  // a later sibling of a1, shallower than deep
  s.create("x");      // a later root
  EXPECT_EQ(s.find("x"), &deep);
  // The search goes by the current name, so the next "x" in depth-first order is now a's second
  // child, ahead of the later root.
  deep.name = "renamed";
  EXPECT_EQ(s.find("x"), a.children()[1]);
  EXPECT_EQ(s.find("renamed"), &deep);
  EXPECT_EQ(s.find("nowhere"), nullptr);
}

class OnlyOne : public Component {
 public:
  bool kept = false;
  // Keeps the answer: true for the component that took its class's place, which is also moved to
  // the persistent scene.
  void awake() override { kept = SceneManager::keep_first(*this); }
};
// Inherits awake, where the argument's declared type is OnlyOne, and still gets a place of its
// own: places go by the object's actual class.
class OtherOnlyOne : public OnlyOne {};

TEST_F(LifecycleTest, KeepFirstKeepsOneComponentOfAClassAcrossLoadsAndFreesItsPlaceWhenItGoes) {
  SceneManager::register_scene(1, "game", [](Scene& s) {
    s.create("one").add<OnlyOne>();
    s.create("other").add<OtherOnlyOne>();  // a class of its own: kept beside the first
  });
  engine.load_scene_now(1);
  Handle<OnlyOne> first = SceneManager::kept<OnlyOne>();
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->kept);
  EXPECT_EQ(&first->object().scene(), &SceneManager::persistent());
  ASSERT_NE(SceneManager::kept<OtherOnlyOne>(), nullptr);

  SceneManager::load(1);
  // The load happens at the end of this frame; the second frame lets the new scene's surplus
  // copies be destroyed.
  engine.frame();
  engine.frame();
  EXPECT_EQ(SceneManager::kept<OnlyOne>(), first.get());
  // The search also finds derived classes, so the two are the kept OnlyOne and the kept
  // OtherOnlyOne.
  EXPECT_EQ(find_objects_of_type<OnlyOne>(true).size(), 2u) << "one of each class; the copies are gone";

  // Destroying the kept object frees its place, but only once the frame has ended.
  destroy(first->object());
  engine.frame();
  EXPECT_EQ(SceneManager::kept<OnlyOne>(), nullptr);
  SceneManager::load(1);
  engine.frame();
  OnlyOne* next = SceneManager::kept<OnlyOne>();
  ASSERT_NE(next, nullptr) << "the next scene's copy takes the free place";
  EXPECT_TRUE(next->kept);
}

TEST_F(LifecycleTest, TemplatesInstantiateAtAPoseUnderAParent) {
  engine.load_scene_now(-1);
  Scene& s = SceneManager::active();
  GameObject& parent = s.create("parent");
  parent.transform().local_position = {10, 0, 0};
  Template coin = [](GameObject& root) {
    root.add<Recorder>("coin");
    root.scene().create("mesh", &root);
  };
  // The pose is given in world space: under a parent at x 10, a world x of 10 becomes a local x of
  // 0. The turn of 90 degrees about y points forward along x.
  GameObject& c = s.instantiate(coin, {10, 2, 0}, quat_from_euler({0, 90, 0}), &parent, "coin");
  EXPECT_EQ(c.parent(), &parent);
  EXPECT_NEAR(c.transform().local_position.y, 2.0f, 1e-5f);
  EXPECT_NEAR(c.transform().local_position.x, 0.0f, 1e-5f);
  EXPECT_NEAR(c.transform().forward().x, 1.0f, 1e-5f);
  EXPECT_NE(c.find_child("mesh"), nullptr);
  // Both hooks ran inside instantiate; no frame has passed, so there is no start yet.
  EXPECT_EQ(g_events, (std::vector<std::string>{"coin.awake", "coin.enable"}));
}

TEST_F(LifecycleTest, FindByTypeTagAndPath) {
  engine.load_scene_now(-1);
  Scene& s = SceneManager::active();
  GameObject& canvas = s.create("Canvas");
  GameObject& panel = s.create("winpanel", &canvas);
  panel.tag = "Panel";
  panel.add<Recorder>("p");
  // A slash walks down from parent to child, while a bare name is found at any depth.
  EXPECT_EQ(s.find("Canvas/winpanel"), &panel);
  EXPECT_EQ(s.find("winpanel"), &panel);
  EXPECT_EQ(s.find("Canvas/none"), nullptr);
  EXPECT_EQ(s.find_with_tag("Panel"), &panel);
  EXPECT_NE(find_object_of_type<Recorder>(), nullptr);
  // Hidden objects drop out of searches by tag and by type, unless the type search is passed true.
  panel.set_active(false);
  EXPECT_EQ(find_object_of_type<Recorder>(), nullptr);
  EXPECT_NE(find_object_of_type<Recorder>(true), nullptr);
  EXPECT_EQ(s.find_with_tag("Panel"), nullptr);
}

}  // namespace
}  // namespace mf
