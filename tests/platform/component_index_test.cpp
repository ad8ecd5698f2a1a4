// The engine's lists of components: the update phase only visits components that update, and
// the search by type goes by class (on an object too, where nothing can derive from the type).
// All must give what a walk over every component would.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/scene.h"
#include "tests/support/onlooker.h"

namespace mf {
namespace {

std::vector<std::string> g_updates;

// No update of its own: the update phase leaves it out.
class Plain : public Component {};

class Ticker : public Component {
 public:
  explicit Ticker(std::string name = "") : name_(std::move(name)) {}
  void update() override { g_updates.push_back(name_); }
  const std::string& name() const { return name_; }

 private:
  std::string name_;
};

// Updates through its base's override, declared nowhere in this class.
class LoudTicker : public Ticker {
 public:
  using Ticker::Ticker;
};

// A private override still counts.
class Secretive : public Component {
  void update() override { g_updates.push_back("secretive"); }
};

// Adds a component of another class in its own update: that one waits for its start.
class Spawner : public Component {
 public:
  void update() override {
    g_updates.push_back("spawner");
    if (!spawned_) object().add<Ticker>("spawned");
    spawned_ = true;
  }

 private:
  bool spawned_ = false;
};

// Nothing derives from it: an object's search for it compares classes.
class Sealed final : public Ticker {
 public:
  using Ticker::Ticker;
};

class ComponentIndexTest : public ::testing::Test {
 protected:
  void SetUp() override { g_updates.clear(); }
  std::vector<std::string> one_frame() {
    g_updates.clear();
    engine.frame();
    return g_updates;
  }
  Engine engine;
  Scene& scene = SceneManager::active();
};

TEST_F(ComponentIndexTest, UpdatesRunInCreationOrderAcrossClassesAndInheritedOverrides) {
  scene.create("a").add<Ticker>("a");
  scene.create("plain").add<Plain>();
  scene.create("b").add<LoudTicker>("b");
  scene.create("s").add<Secretive>();
  scene.create("c").add<Ticker>("c");
  engine.frame();  // starts
  EXPECT_EQ(one_frame(), (std::vector<std::string>{"a", "b", "secretive", "c"}));
}

TEST_F(ComponentIndexTest, HiddenDisabledAndReshownComponentsFollowTheirObject) {
  GameObject& parent = scene.create("parent");
  Ticker& child = scene.create("child", &parent).add<Ticker>("child");
  GameObject& late = scene.create("late");
  late.set_active(false);  // never started while hidden
  late.add<Ticker>("late");
  scene.create("last").add<Ticker>("last");
  engine.frame();
  EXPECT_EQ(one_frame(), (std::vector<std::string>{"child", "last"}));

  parent.set_active(false);
  EXPECT_EQ(one_frame(), (std::vector<std::string>{"last"}));
  parent.set_active(true);
  late.set_active(true);  // starts this frame, then updates in its place
  EXPECT_EQ(one_frame(), (std::vector<std::string>{"child", "late", "last"}));

  child.set_enabled(false);
  EXPECT_EQ(one_frame(), (std::vector<std::string>{"late", "last"}));
  child.set_enabled(true);
  EXPECT_EQ(one_frame(), (std::vector<std::string>{"child", "late", "last"}));

  // Disabled or enabled while hidden: shown again, it follows what it was set to meanwhile.
  parent.set_active(false);
  child.set_enabled(false);
  parent.set_active(true);
  EXPECT_EQ(one_frame(), (std::vector<std::string>{"late", "last"}));
  parent.set_active(false);
  child.set_enabled(true);
  EXPECT_EQ(one_frame(), (std::vector<std::string>{"late", "last"}));
  parent.set_active(true);
  EXPECT_EQ(one_frame(), (std::vector<std::string>{"child", "late", "last"}));

  // Moved under a hidden parent, and back out.
  GameObject& hidden = scene.create("hidden");
  hidden.set_active(false);
  child.transform().set_parent(&hidden.transform());
  EXPECT_EQ(one_frame(), (std::vector<std::string>{"late", "last"}));
  child.transform().set_parent(nullptr);
  EXPECT_EQ(one_frame(), (std::vector<std::string>{"child", "late", "last"}));
}

TEST_F(ComponentIndexTest, ComponentsAddedOrDestroyedDuringUpdatesAreHandled) {
  GameObject& doomed = scene.create("doomed");
  doomed.add<Ticker>("doomed");
  scene.create("spawner").add<Spawner>();
  EXPECT_EQ(one_frame(), (std::vector<std::string>{"doomed", "spawner"})) << "the one added now waits for its start";
  EXPECT_EQ(one_frame(), (std::vector<std::string>{"doomed", "spawner", "spawned"}));
  destroy(doomed);
  EXPECT_EQ(one_frame(), (std::vector<std::string>{"doomed", "spawner", "spawned"}));  // gone at the frame's end
  EXPECT_EQ(one_frame(), (std::vector<std::string>{"spawner", "spawned"}));
}

TEST_F(ComponentIndexTest, ManyDestroyedComponentsLeaveTheOthersUpdatingInOrder) {
  std::vector<GameObject*> objects;
  for (int i = 0; i < 300; ++i) {
    objects.push_back(&scene.create("o"));
    objects.back()->add<Ticker>(std::to_string(i));
  }
  engine.frame();
  for (int i = 0; i < 300; ++i)
    if (i % 3 != 0) destroy(*objects[static_cast<std::size_t>(i)]);
  engine.frame();  // destroyed at its end, and the lists compacted
  std::vector<std::string> expected;
  for (int i = 0; i < 300; i += 3) expected.push_back(std::to_string(i));
  EXPECT_EQ(one_frame(), expected);
  EXPECT_EQ(detail::all_components().size(), 100u);
}

// Shows one object and hides another in its update, and enables or disables components.
class Switcher : public Ticker {
 public:
  using Ticker::Ticker;
  GameObject* show = nullptr;
  GameObject* hide = nullptr;
  Component* enable = nullptr;
  Component* disable = nullptr;
  void update() override {
    Ticker::update();
    if (show) show->set_active(true);
    if (hide) hide->set_active(false);
    if (enable) enable->set_enabled(true);
    if (disable) disable->set_enabled(false);
  }
};

TEST_F(ComponentIndexTest, AnUpdateThatShowsOrHidesLaterComponentsCountsInTheSameFrameAcrossCompaction) {
  // Far apart in the list, with long runs of hidden ones between them.
  std::vector<GameObject*> objects;
  Switcher& first = scene.create("first").add<Switcher>("first");
  for (int i = 0; i < 300; ++i) {
    objects.push_back(&scene.create(std::to_string(i)));
    objects.back()->add<Ticker>(std::to_string(i));
  }
  engine.frame();  // all started
  for (int i = 0; i < 300; ++i)
    if (i != 70 && i != 200 && i != 260) objects[static_cast<std::size_t>(i)]->set_active(false);
  objects[130]->set_active(true);
  EXPECT_EQ(one_frame(), (std::vector<std::string>{"first", "70", "130", "200", "260"}));

  first.show = objects[190];
  first.hide = objects[200];
  EXPECT_EQ(one_frame(), (std::vector<std::string>{"first", "70", "130", "190", "260"}));
  first.show = first.hide = nullptr;
  first.disable = objects[70]->components().front().get();
  EXPECT_EQ(one_frame(), (std::vector<std::string>{"first", "130", "190", "260"}));
  first.disable = nullptr;
  first.enable = objects[70]->components().front().get();
  EXPECT_EQ(one_frame(), (std::vector<std::string>{"first", "70", "130", "190", "260"}));
  first.enable = nullptr;

  // Most of them destroyed: the list closes up, and what was hidden stays hidden.
  first.show = first.hide = nullptr;
  for (int i = 0; i < 300; ++i)
    if (i % 10 != 0 && i != 70 && i != 190 && i != 260) destroy(*objects[static_cast<std::size_t>(i)]);
  engine.frame();
  EXPECT_EQ(one_frame(), (std::vector<std::string>{"first", "70", "130", "190", "260"}));
  objects[0]->set_active(true);
  objects[290]->set_active(true);
  EXPECT_EQ(one_frame(), (std::vector<std::string>{"first", "0", "70", "130", "190", "260", "290"}));
}

// Its update is only for the picture (a billboard turning to the camera).
class Billboard : public Ticker {
 public:
  using Ticker::Ticker;
  static constexpr bool kUpdatesForPictureOnly = true;
};

// Attaches a renderer in its update, once.
class Onlooking : public Ticker {
 public:
  using Ticker::Ticker;
  void update() override {
    Ticker::update();
    if (!Engine::current().renderer()) Engine::current().set_renderer(std::make_unique<test::Onlooker>());
  }
};

TEST_F(ComponentIndexTest, PictureOnlyUpdatesRunInTheirPlaceOnlyOnFramesThatWillBeDrawn) {
  // Long runs of both kinds, so that whole words of marks hold picture-only ones.
  std::vector<GameObject*> objects;
  for (int i = 0; i < 300; ++i) {
    objects.push_back(&scene.create(std::to_string(i)));
    if (i % 100 < 70)
      objects.back()->add<Billboard>("b" + std::to_string(i));
    else
      objects.back()->add<Ticker>(std::to_string(i));
  }
  auto expected = [&](bool drawn, int step) {
    std::vector<std::string> out;
    for (int i = 0; i < 300; i += step)
      if (i % 100 >= 70)
        out.push_back(std::to_string(i));
      else if (drawn)
        out.push_back("b" + std::to_string(i));
    return out;
  };
  engine.frame();  // all started
  EXPECT_EQ(one_frame(), expected(false, 1));
  engine.set_renderer(std::make_unique<test::Onlooker>());
  EXPECT_EQ(one_frame(), expected(true, 1));
  engine.set_renderer(nullptr);
  EXPECT_EQ(one_frame(), expected(false, 1));

  // The list closes up once most are gone, and each keeps its kind.
  for (int i = 0; i < 300; ++i)
    if (i % 5 != 0) destroy(*objects[static_cast<std::size_t>(i)]);
  engine.frame();
  EXPECT_EQ(one_frame(), expected(false, 5));
  engine.set_renderer(std::make_unique<test::Onlooker>());
  EXPECT_EQ(one_frame(), expected(true, 5));
}

TEST_F(ComponentIndexTest, ARendererAttachedByAnUpdateCountsForThePictureOnlyUpdatesAfterIt) {
  scene.create("before").add<Billboard>("before");
  scene.create("onlooking").add<Onlooking>("onlooking");
  scene.create("after").add<Billboard>("after");
  EXPECT_EQ(one_frame(), (std::vector<std::string>{"onlooking", "after"}));
  EXPECT_EQ(one_frame(), (std::vector<std::string>{"before", "onlooking", "after"}));
}

std::vector<std::string> names(const std::vector<Ticker*>& tickers) {
  std::vector<std::string> out;
  for (Ticker* t : tickers) out.push_back(t->name());
  return out;
}

TEST_F(ComponentIndexTest, SearchByTypeFindsDerivedClassesInCreationOrder) {
  scene.create("1").add<LoudTicker>("loud1");
  scene.create("2").add<Ticker>("plain2");
  GameObject& hidden = scene.create("3");
  hidden.add<LoudTicker>("loud3");
  hidden.set_active(false);
  scene.create("4").add<Ticker>("plain4");
  scene.create("5").add<Plain>();

  EXPECT_EQ(names(find_objects_of_type<Ticker>()), (std::vector<std::string>{"loud1", "plain2", "plain4"}));
  EXPECT_EQ(names(find_objects_of_type<Ticker>(true)),
            (std::vector<std::string>{"loud1", "plain2", "loud3", "plain4"}));
  EXPECT_EQ(find_objects_of_type<LoudTicker>(true).size(), 2u);
  EXPECT_EQ(find_object_of_type<Ticker>()->name(), "loud1");
  EXPECT_EQ(find_objects_of_type<Component>(true).size(), 5u);
  EXPECT_EQ(find_object_of_type<Secretive>(true), nullptr);

  // The first one found follows creation order, whichever class comes first in the index.
  destroy_immediate(*scene.roots().front());
  EXPECT_EQ(find_object_of_type<Ticker>()->name(), "plain2");
  EXPECT_EQ(find_object_of_type<LoudTicker>(), nullptr);
  EXPECT_EQ(find_object_of_type<LoudTicker>(true)->name(), "loud3");
  hidden.set_active(true);
  EXPECT_EQ(names(find_objects_of_type<Ticker>()), (std::vector<std::string>{"plain2", "loud3", "plain4"}));
}

TEST_F(ComponentIndexTest, AnObjectsSearchFindsItsFirstComponentOfTheTypeSealedOrNot) {
  GameObject& o = scene.create("o");
  o.add<Plain>();
  o.add<LoudTicker>("loud");
  o.add<Sealed>("sealed1");
  o.add<Sealed>("sealed2");
  ASSERT_NE(o.get<Sealed>(), nullptr);
  EXPECT_EQ(o.get<Sealed>()->name(), "sealed1");
  EXPECT_EQ(o.get<Ticker>()->name(), "loud");
  EXPECT_NE(o.get<Plain>(), nullptr);
  EXPECT_EQ(o.get<Secretive>(), nullptr);
  EXPECT_EQ(scene.create("none").add<LoudTicker>("x").get<Sealed>(), nullptr);
  // What each class is, learnt on one object, answers on another in its own order.
  GameObject& p = scene.create("p");
  p.add<Plain>();
  p.add<Sealed>("sealed-first");
  p.add<Ticker>("ticker");
  EXPECT_EQ(p.get<Ticker>()->name(), "sealed-first");
  EXPECT_EQ(p.get<LoudTicker>(), nullptr);
  EXPECT_EQ(o.get<LoudTicker>()->name(), "loud");
  // Destroyed components drop out of the search.
  destroy(*o.get<Sealed>());
  engine.frame();
  EXPECT_EQ(o.get<Sealed>()->name(), "sealed2");
}

TEST_F(ComponentIndexTest, SearchByTypeSeesThePersistentSceneAndForgetsDestroyedComponents) {
  GameObject& keeper = scene.create("keeper");
  keeper.add<Ticker>("kept");
  SceneManager::dont_destroy_on_load(keeper);
  Ticker& removed = scene.create("gone").add<Ticker>("removed");
  SceneManager::register_scene(3, "next", [](Scene& s) { s.create("new").add<Ticker>("new"); });
  destroy(removed);
  engine.frame();
  EXPECT_EQ(names(find_objects_of_type<Ticker>()), (std::vector<std::string>{"kept"}));
  engine.load_scene_now(3);
  EXPECT_EQ(names(find_objects_of_type<Ticker>()), (std::vector<std::string>{"kept", "new"}));
}

}  // namespace
}  // namespace mf
