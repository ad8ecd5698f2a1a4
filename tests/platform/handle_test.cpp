// Handles read empty once their thing is gone, whatever is made in its place afterwards, on any
// thread, and after the scene and engine that held it are gone too.
#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "platform/engine.h"
#include "platform/handle.h"
#include "platform/scene.h"

namespace mf {
namespace {

TEST(Handle, EmptyTokensAndHandlesNeverReadAlive) {
  EXPECT_TRUE(LifeToken().expired());
  EXPECT_FALSE(Handle<Tracked>());
  Tracked alive;
  LifeToken token = alive.life_token();
  EXPECT_FALSE(token.expired());
  token.reset();
  EXPECT_TRUE(token.expired());
}

// A destroyed thing's place goes to the next thing made: its old handles must not read the
// newcomer, through many rounds of the same place being reused.
TEST(Handle, StaysEmptyWhenNewerThingsTakeTheDeadOnesPlace) {
  std::vector<Handle<Tracked>> dead;
  std::vector<LifeToken> dead_tokens;
  auto keeper = std::make_unique<Tracked>();
  for (int round = 0; round < 2000; ++round) {
    auto thing = std::make_unique<Tracked>();
    dead.emplace_back(thing.get());
    dead_tokens.push_back(thing->life_token());
    ASSERT_TRUE(dead.back());
    thing.reset();
  }
  auto newest = std::make_unique<Tracked>();
  Handle<Tracked> live(newest.get());
  for (std::size_t i = 0; i < dead.size(); ++i) {
    EXPECT_EQ(dead[i].get(), nullptr) << "round " << i;
    EXPECT_TRUE(dead_tokens[i].expired()) << "round " << i;
  }
  EXPECT_EQ(live.get(), newest.get());
  EXPECT_TRUE(Handle<Tracked>(keeper.get()));
  // Copies are plain values that agree with the original.
  Handle<Tracked> copy = live;
  newest.reset();
  EXPECT_FALSE(copy);
  EXPECT_FALSE(live);
}

// Things made on one thread and destroyed on another, while the first keeps making more.
TEST(Handle, ThingsDyingOnAnotherThreadEmptyTheirHandles) {
  constexpr int kThings = 4000;
  std::vector<std::unique_ptr<Tracked>> doomed;
  std::vector<Handle<Tracked>> doomed_handles;
  for (int i = 0; i < kThings; ++i) {
    doomed.push_back(std::make_unique<Tracked>());
    doomed_handles.emplace_back(doomed.back().get());
  }
  std::thread killer([&] { doomed.clear(); });
  std::vector<std::unique_ptr<Tracked>> born;
  for (int i = 0; i < kThings; ++i) born.push_back(std::make_unique<Tracked>());
  killer.join();
  for (auto& h : doomed_handles) EXPECT_FALSE(h);
  for (auto& b : born) EXPECT_EQ(Handle<Tracked>(b.get()).get(), b.get());
}

TEST(Handle, OutlivesTheSceneAndTheEngine) {
  Handle<GameObject> object;
  Handle<Component> component;
  {
    Engine engine;
    SceneManager::register_scene(7, "handles", [&](Scene& s) {
      GameObject& o = s.create("held");
      object = o;
      component = Handle<Component>(&o.add<Component>());
    });
    engine.load_scene_now(7);
    EXPECT_TRUE(object);
    EXPECT_TRUE(component);
    engine.load_scene_now(7);  // a reload makes new objects, perhaps in the old ones' places
    EXPECT_TRUE(object) << "the handle names the reloaded scene's object";
    Handle<GameObject> first_load = object;
    engine.load_scene_now(7);
    EXPECT_FALSE(first_load);
  }
  EXPECT_FALSE(object);
  EXPECT_FALSE(component);
}

}  // namespace
}  // namespace mf
