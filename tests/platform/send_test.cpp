// GameObject::send: a named operation reaches every component of the object that exposes it,
// even when an operation adds components or destroys the object it was sent to.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/scene.h"

namespace mf {
namespace {

// Tests GameObject::send with components that write to one shared log, so the log shows which
// operations ran and in what order. Each hit_logger component can also run a callback from inside
// its operation, which lets a test change or destroy the target while send is still going through
// its components.
class SendTest : public ::testing::Test {
 protected:
  // A component whose "hit" logs its tag, then does `then`.
  Component& hit_logger(GameObject& o, std::string tag, std::function<void()> then = {}) {
    Component& c = o.add<Component>();
    c.expose("hit", [this, tag = std::move(tag), then = std::move(then)] {
      log.push_back(tag);
      if (then) then();
    });
    return c;
  }

  Engine engine;
  Scene& scene = SceneManager::active();
  std::vector<std::string> log;
};

TEST_F(SendTest, ReachesEveryComponentThatExposesTheOperationInOrder) {
  GameObject& o = scene.create("target");
  hit_logger(o, "first");
  o.add<Component>().expose("other", [this] { log.push_back("other"); });
  hit_logger(o, "second");
  EXPECT_TRUE(o.send("hit"));
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
  EXPECT_FALSE(o.send("nobody"));
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(SendTest, AComponentAddedByAnOperationIsReachedInTheSameSend) {
  GameObject& o = scene.create("target");
  // The added logger has no callback of its own, so the chain ends after one addition.
  hit_logger(o, "first", [&] { hit_logger(o, "added"); });
  EXPECT_TRUE(o.send("hit"));
  EXPECT_EQ(log, (std::vector<std::string>{"first", "added"}));
}

struct DestroyCase {
  const char* name;
  bool destroy_the_parent;  // else the object itself
};

// SendTest is already a gtest Test, so the parameter comes from WithParamInterface; TestWithParam
// would bring in Test a second time.
class SendDestroys : public SendTest, public ::testing::WithParamInterface<DestroyCase> {};

TEST_P(SendDestroys, StopsAtTheOperationThatDestroyedTheObject) {
  GameObject& parent = scene.create("parent");
  GameObject& o = scene.create("target", &parent);
  GameObject& doomed = GetParam().destroy_the_parent ? parent : o;
  hit_logger(o, "first", [&] { destroy_immediate(doomed); });
  hit_logger(o, "second");
  // Taken before the send, because o refers to a destroyed object afterwards and the handle can
  // still be asked. Destroying the parent takes the target with it, so both cases expect the same
  // result.
  Handle<GameObject> target = o;
  EXPECT_TRUE(o.send("hit")) << "an operation ran";
  EXPECT_FALSE(target);
  EXPECT_EQ(log, (std::vector<std::string>{"first"})) << "nothing runs on a destroyed object";
  engine.frame();
  EXPECT_EQ(scene.find("target"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(, SendDestroys,
                         ::testing::Values(DestroyCase{"ItsObject", false}, DestroyCase{"ItsParent", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mf
