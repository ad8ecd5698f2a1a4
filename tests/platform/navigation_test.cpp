// Navigation: the nav-mesh baked from scene geometry and the crowd of agents walking on it,
// run by a real headless engine (every frame is 1/60 s).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/navigation.h"
#include "platform/scene.h"

namespace mf {
namespace {

// Bakes small scenes in a headless engine and checks the mesh and the agents that walk on it.
// Sources and blockers are put on scene objects while the scene is built, the load bakes them, and
// agents are mostly spawned afterwards on the finished mesh. Walking happens inside the engine's
// frames, so a test gives a destination, runs frames and then compares positions, paths and
// remaining distances. The comparisons carry tolerances, because the mesh is made of cells and
// agents near each other are steered apart.
constexpr int kSceneIndex = 31;
constexpr float kFloorHalf = 10.0f;  // the floor spans [-10, 10] on x and z, its top at y = 0

// Leaves height out, because the baked surface may lie slightly above or below the true one; tests
// that care about height check y on its own.
float planar_distance(Vec3 a, Vec3 b) { return glm::distance(Vec2(a.x, a.z), Vec2(b.x, b.z)); }

// The box is 0.2 high and centred at y = -0.1, which puts its top at -0.1 + 0.1 = 0, the height
// the tests use for starts and destinations.
void add_floor(Scene& s) {
  GameObject& floor = s.create("Floor");
  floor.transform().local_position = {0, -0.1f, 0};
  floor.add<NavMeshSource>().size = {2 * kFloorHalf, 0.2f, 2 * kFloorHalf};
}

class NavigationTest : public ::testing::Test {
 protected:
  Engine engine;

  Navigation& nav() { return engine.navigation(); }
  // Asks for the active scene on each call, because load() replaces it and a reference kept from
  // before would belong to the old scene.
  Scene& scene() { return SceneManager::active(); }

  // Registers the scene under the same index before every load, so a second load() in one test
  // builds what that call was given. The function runs before the bake, so its sources and
  // blockers end up in the mesh; geometry added after the load has to be baked with nav().build().
  // An empty function gives a scene with nothing in it.
  void load(std::function<void(Scene&)> extra = add_floor) {
    SceneManager::register_scene(kSceneIndex, "navigation test", [extra](Scene& s) {
      if (extra) extra(s);
    });
    engine.load_scene_now(kSceneIndex);
  }

  // The position is set before the agent is added, because an agent comes on where its object
  // stands. The scene owns the agent, so the reference must not be used after the next load() or
  // after its object is destroyed.
  NavMeshAgent& spawn(Vec3 at, std::string name = "Unit") {
    GameObject& o = scene().create(std::move(name));
    o.transform().set_position(at);
    return o.add<NavMeshAgent>();
  }

  // Runs frames until `done` holds or `seconds` of game time pass; true if it held.
  bool run_until(const std::function<bool()>& done, double seconds) {
    // Rounds up, so a limit that is not a whole number of frames gets one more: 0.51 s is 30.6
    // frames and runs 31.
    const int frames = static_cast<int>(std::ceil(seconds * 60));
    for (int i = 0; i < frames; ++i) {
      engine.frame();
      // Asked after each frame until it holds, and not before the first one. Some callers rely on
      // this to sample positions along the way inside their condition.
      if (done()) return true;
    }
    return false;
  }
};

// --- the bake --------------------------------------------------------------------------------

TEST_F(NavigationTest, FloorBoxBakesIntoAMeshAndAgentsOfTheSceneStandOnIt) {
  load([](Scene& s) {
    add_floor(s);
    GameObject& unit = s.create("Built with the scene");
    unit.transform().local_position = {2, 0, 3};
    unit.add<NavMeshAgent>();
  });
  ASSERT_TRUE(nav().has_mesh());
  EXPECT_GT(nav().polygon_count(), 0);
  EXPECT_EQ(nav().agent_count(), 1);
  // This agent was added before the bake, when there was no mesh to stand on, so the load itself
  // must have put it on the new one.
  EXPECT_TRUE(scene().find("Built with the scene")->get<NavMeshAgent>()->is_on());
}

TEST_F(NavigationTest, NoWalkableGeometryLeavesNoMeshAndAgentsOff) {
  load([](Scene& s) {
    GameObject& floor = s.create("Hidden floor");
    floor.add<NavMeshSource>().size = {20, 0.2f, 20};
    // Hiding the object keeps its source out of the bake, so the load finishes without a mesh
    // although the scene has a floor-sized source.
    floor.set_active(false);
  });
  EXPECT_FALSE(nav().has_mesh());
  NavMeshAgent& agent = spawn({0, 0, 0});
  EXPECT_FALSE(agent.is_on());
  EXPECT_FALSE(agent.set_destination({3, 0, 0}));
  EXPECT_FALSE(agent.has_path());
  EXPECT_EQ(agent.remaining_distance(), kNoPath);
  EXPECT_FALSE(nav().nearest_point({0, 0, 0}).has_value());
}

// position, euler and scale go to the object, center and size to the source in the object's own
// space, so the scale acts on the size. In "scaled and moved box" a 2 x 1 x 2 box scaled by (4, 1,
// 4) is 8 x 1 x 8; moved to (5, 1, 0) it spans x from 1 to 9 and has its top at 1 + 0.5 = 1.5,
// under the probe at (7, 3, 2).
struct SourceCase {
  const char* name;
  NavMeshSource::Shape shape;
  Vec3 position, euler, scale, center, size;
  Vec3 probe;      // a point above the walkable surface
  float surface;   // expected height of the surface there
  bool walkable;   // the probe's column has walkable surface (else the nearest point is elsewhere)
};

class NavigationSourceShapes : public NavigationTest, public ::testing::WithParamInterface<SourceCase> {};

TEST_P(NavigationSourceShapes, SurfaceLiesWhereTheSourceSaysInWorldSpace) {
  const SourceCase c = GetParam();
  load([c](Scene& s) {
    GameObject& o = s.create("Source");
    o.transform().local_position = c.position;
    o.transform().set_local_euler_angles(c.euler);
    o.transform().local_scale = c.scale;
    auto& src = o.add<NavMeshSource>();
    src.shape = c.shape;
    src.center = c.center;
    src.size = c.size;
  });
  ASSERT_TRUE(nav().has_mesh()) << c.name;
  const auto p = nav().nearest_point(c.probe);
  ASSERT_TRUE(p.has_value()) << c.name;
  EXPECT_NEAR(p->y, c.surface, 0.12f) << c.name;
  // Over walkable surface the nearest point is straight below the probe. The rotated quad spans
  // only x from -1 to 1, so a probe at x = 3 must be moved at least 2 sideways, well over the 0.5
  // asked for.
  if (c.walkable) EXPECT_LT(planar_distance(*p, c.probe), 0.01f) << c.name;
  else EXPECT_GT(planar_distance(*p, c.probe), 0.5f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    NavigationShapes, NavigationSourceShapes,
    ::testing::Values(
        SourceCase{"box top", NavMeshSource::Shape::Box, {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, {10, 2, 10},
                   {1, 3, 1}, 1.0f, true},
        SourceCase{"quad raised by its centre", NavMeshSource::Shape::Quad, {0, 0, 0}, {0, 0, 0}, {1, 1, 1},
                   {0, 2, 0}, {10, 0, 10}, {0, 3, 0}, 2.0f, true},
        // A quad 10 x 2 turned 90 degrees about y runs along z: x = 3 lies off it.
        SourceCase{"rotated quad", NavMeshSource::Shape::Quad, {0, 0, 0}, {0, 90, 0}, {1, 1, 1}, {0, 0, 0},
                   {10, 0, 2}, {3, 1, 0}, 0.0f, false},
        SourceCase{"rotated quad along its length", NavMeshSource::Shape::Quad, {0, 0, 0}, {0, 90, 0}, {1, 1, 1},
                   {0, 0, 0}, {10, 0, 2}, {0, 1, 3}, 0.0f, true},
        SourceCase{"scaled and moved box", NavMeshSource::Shape::Box, {5, 1, 0}, {0, 0, 0}, {4, 1, 4}, {0, 0, 0},
                   {2, 1, 2}, {7, 3, 2}, 1.5f, true},
        // A mirrored object flips the winding of its faces; the top must stay walkable.
        SourceCase{"mirrored box", NavMeshSource::Shape::Box, {0, 0, 0}, {0, 0, 0}, {-1, 1, 1}, {0, 0, 0},
                   {10, 1, 10}, {1, 2, 1}, 0.5f, true}),
    [](const auto& info) {
      std::string n = info.param.name;
      // gtest takes only letters, digits and underscores in a parameter's name, so "box top" has
      // to become "box_top".
      for (char& ch : n)
        if (ch == ' ') ch = '_';
      return n;
    });

TEST_F(NavigationTest, BlockerCutsAHoleGrownByTheAgentRadius) {
  load([](Scene& s) {
    add_floor(s);
    GameObject& wall = s.create("Wall");
    wall.transform().local_position = {0, 1, 0};
    wall.add<NavMeshBlocker>().size = {2, 2, 12};  // x in [-1, 1], z in [-6, 6]
  });
  const auto p = nav().nearest_point({0.2f, 0, 0});
  ASSERT_TRUE(p.has_value());
  // The wall ends at x = 1 and the hole must reach at least 0.45 beyond it, so the point at 0.2 is
  // pushed out to 1.45 or more. abs() accepts either side.
  EXPECT_GE(std::abs(p->x), 1.0f + 0.45f);

  // Walking straight across the wall is impossible: the path goes round one of its ends.
  NavMeshAgent& agent = spawn({-4, 0, 0});
  ASSERT_TRUE(agent.set_destination({4, 0, 0}));
  engine.frame();
  // The straight line is 8 long, but the way round an end of the wall goes from z = 0 past z = 6
  // and back, at least 12 along z alone.
  EXPECT_GT(agent.remaining_distance(), 2 * 6.0f);
  bool crossed_wall = false;
  const bool arrived = run_until(
      [&] {
        const Vec3 at = agent.transform().position();
        // The forbidden box reaches 0.3 beyond the wall while the mesh keeps at least 0.45 away,
        // so an agent that cuts a corner slightly is not counted as crossing.
        if (std::abs(at.x) < 1.0f + 0.3f && std::abs(at.z) < 6.0f + 0.3f) crossed_wall = true;
        return agent.remaining_distance() < 0.2f;
      },
      15);
  EXPECT_TRUE(arrived);
  EXPECT_FALSE(crossed_wall);
}

// The quick answer must be the path's, not the straight line's: round a wall the path is far
// longer than the line, and near the end the two meet.
TEST_F(NavigationTest, RemainingDistanceBelowAgreesWithTheDistanceAlongThePath) {
  load([](Scene& s) {
    add_floor(s);
    GameObject& wall = s.create("Wall");
    wall.transform().local_position = {0, 1, 0};
    wall.add<NavMeshBlocker>().size = {2, 2, 12};
  });
  NavMeshAgent& agent = spawn({-4, 0, 0});
  EXPECT_FALSE(agent.remaining_distance_below(1e9f));  // no path yet
  ASSERT_TRUE(agent.set_destination({4, 0, 0}));
  // 8.05 is just above the straight line's 8 at the start, where the path is over 12 long. An
  // answer taken from the line would say "below" there and fail.
  const float limits[] = {0.3f, 2.0f, 8.05f, 12.0f, 15.0f};
  int frames_below = 0, frames_above = 0;
  for (int frame = 0; frame < 15 * 60 && agent.remaining_distance() > 0.05f; ++frame) {
    engine.frame();
    const float along = agent.remaining_distance();
    for (float limit : limits) {
      ASSERT_EQ(agent.remaining_distance_below(limit), along < limit) << "limit " << limit << ", frame " << frame;
      (along < limit ? frames_below : frames_above) += 1;
    }
  }
  // Both outcomes must have come up, otherwise the loop would have shown agreement on one side of
  // the limits only.
  EXPECT_GT(frames_below, 0);
  EXPECT_GT(frames_above, 0);
}

// --- one agent -------------------------------------------------------------------------------

TEST_F(NavigationTest, AgentWalksToItsDestinationAtItsSpeedStandingOnTheFloorFacingTheWay) {
  load();
  NavMeshAgent& agent = spawn({-5, 0, 0});
  ASSERT_TRUE(agent.set_destination({5, 0, 0}));
  EXPECT_TRUE(agent.has_path());
  engine.frame();
  EXPECT_NEAR(agent.remaining_distance(), 10.0f, 0.2f);

  engine.run_seconds(1.0);
  // The way is a straight line along x, so x + 5 is the distance walked from x = -5 and 5 - x is
  // the distance left. One position thus checks speed and remaining distance together.
  const Vec3 after_one_second = agent.transform().position();
  EXPECT_LE(after_one_second.x + 5, agent.speed + 0.05f);  // never faster than its speed
  EXPECT_GT(after_one_second.x + 5, 2.0f);                 // accelerating at 8 units/s^2
  EXPECT_NEAR(agent.remaining_distance(), 5 - after_one_second.x, 0.1f);
  EXPECT_NEAR(agent.velocity().x, agent.speed, 0.2f);
  EXPECT_GT(agent.transform().forward().x, 0.99f);

  ASSERT_TRUE(run_until([&] { return agent.remaining_distance() < 0.05f; }, 5));
  const Vec3 end = agent.transform().position();
  EXPECT_LT(planar_distance(end, {5, 0, 0}), 0.1f);
  EXPECT_NEAR(end.y, 0.0f, 0.05f);
  EXPECT_TRUE(agent.has_path());  // arriving keeps the destination
  // At 0.05 from the end the agent may still be moving, so it gets half a second to come to rest
  // before its velocity is read.
  engine.run_seconds(0.5);
  EXPECT_LT(glm::length(agent.velocity()), 0.05f);
}

// Agents that share a parent are placed with its side worked out once; one that walks as that
// parent must not leave the agents placed after it with what it was before the step.
TEST_F(NavigationTest, AgentsUnderAWalkingAgentStandWhereTheCrowdHoldsThem) {
  load();
  GameObject& leader = scene().create("Leader");
  leader.transform().set_position({-5, 0, -5});
  GameObject& before = scene().create("Before", &leader);
  before.transform().set_position({-5, 0, 6});
  GameObject& after = scene().create("After", &leader);
  after.transform().set_position({5, 0, 6});
  before.add<NavMeshAgent>();  // comes on first, then the leader, then the other
  NavMeshAgent& walking = leader.add<NavMeshAgent>();
  after.add<NavMeshAgent>();
  ASSERT_TRUE(walking.set_destination({5, 0, -5}));
  // One frame lets the crowd place all three agents before the position is recorded. From then on
  // the idle child must hold its place in the world although its parent moves and turns, which
  // takes a new local position whenever the leader steps.
  engine.frame();
  const Vec3 stands = after.transform().position();
  for (int i = 0; i < 30; ++i) {
    engine.frame();
    EXPECT_LT(planar_distance(after.transform().position(), stands), 1e-3f) << "frame " << i;
  }
  EXPECT_GT(leader.transform().position().x, -4.0f);  // it did walk meanwhile
}

TEST_F(NavigationTest, BaseOffsetLiftsTheObjectAboveTheMesh) {
  load();
  NavMeshAgent& agent = spawn({0, 0, 0});
  // Set after the agent has come on, so later frames must pick it up. The mesh lies at y = 0 here,
  // which makes the object's height equal to the offset.
  agent.base_offset = 0.75f;
  agent.set_destination({1, 0, 0});
  engine.run_seconds(0.5);
  EXPECT_NEAR(agent.transform().position().y, 0.75f, 0.05f);
}

TEST_F(NavigationTest, AgentTurnsAtItsAngularSpeedUnlessRotationIsLeftAlone) {
  load();
  NavMeshAgent& turning = spawn({0, 0, -3}, "Turning");
  NavMeshAgent& fixed = spawn({0, 0, 3}, "Fixed");
  fixed.update_rotation = false;
  turning.set_destination({8, 0, -3});  // 90 degrees to the right of its forward (+z)
  fixed.set_destination({8, 0, 3});
  engine.run_seconds(0.25);
  const Vec3 f = turning.transform().forward();
  // Measured from +z towards +x, so 0 is the starting direction and 90 faces the destination. At
  // 120 degrees per second a quarter of a second allows at most 30, plus 2 of tolerance.
  const float yaw = glm::degrees(std::atan2(f.x, f.z));
  EXPECT_GT(yaw, 5.0f);
  EXPECT_LE(yaw, 120.0f * 0.25f + 2.0f);
  // After 1.25 s in all, up to 150 degrees could have been turned, enough for the 90 needed. The
  // fixed agent walks the same way but must still face +z.
  engine.run_seconds(1.0);
  EXPECT_GT(turning.transform().forward().x, 0.99f);
  EXPECT_GT(fixed.transform().forward().z, 0.999f);
}

TEST_F(NavigationTest, StoppingDistanceStopsShortOfTheDestination) {
  load();
  NavMeshAgent& agent = spawn({-5, 0, 0});
  agent.stopping_distance = 2.0f;
  agent.set_destination({5, 0, 0});
  engine.run_seconds(6.0);
  // The remaining distance still counts to the destination itself, not to the stopping place: the
  // agent rests at x = 5 - 2 = 3 with 2 left.
  EXPECT_NEAR(agent.remaining_distance(), 2.0f, 0.25f);
  EXPECT_NEAR(agent.transform().position().x, 3.0f, 0.25f);
  EXPECT_LT(glm::length(agent.velocity()), 0.05f);
}

// act is applied to an agent that has just come on at the origin, and has_path is what the agent
// must report one frame later.
struct PathStateCase {
  const char* name;
  std::function<void(NavMeshAgent&)> act;
  bool has_path;
};

class NavigationPathState : public NavigationTest, public ::testing::WithParamInterface<PathStateCase> {};

TEST_P(NavigationPathState, HasPathOnlyWhenOnWithADestination) {
  load();
  NavMeshAgent& agent = spawn({0, 0, 0});
  GetParam().act(agent);
  // Runs a frame between the action and the check, so the expected state must also last through an
  // update.
  engine.frame();
  EXPECT_EQ(agent.has_path(), GetParam().has_path);
  if (!GetParam().has_path) {
    EXPECT_EQ(agent.remaining_distance(), kNoPath);
  }
}

INSTANTIATE_TEST_SUITE_P(
    NavigationStates, NavigationPathState,
    ::testing::Values(PathStateCase{"no_destination", [](NavMeshAgent&) {}, false},
                      PathStateCase{"destination", [](NavMeshAgent& a) { a.set_destination({4, 0, 0}); }, true},
                      PathStateCase{"reset", [](NavMeshAgent& a) {
                                      a.set_destination({4, 0, 0});
                                      a.reset_path();
                                    }, false},
                      PathStateCase{"disabled", [](NavMeshAgent& a) {
                                      a.set_destination({4, 0, 0});
                                      a.set_enabled(false);
                                    }, false},
                      PathStateCase{"object_hidden", [](NavMeshAgent& a) {
                                      a.set_destination({4, 0, 0});
                                      a.object().set_active(false);
                                    }, false},
                      PathStateCase{"off_then_on_again", [](NavMeshAgent& a) {
                                      a.set_destination({4, 0, 0});
                                      // Off and on again with no frame in between: switching off
                                      // must drop the destination at once, or it would still be
                                      // there when the agent comes back.
                                      a.set_enabled(false);
                                      a.set_enabled(true);
                                    }, false},
                      PathStateCase{"set_while_off", [](NavMeshAgent& a) {
                                      a.set_enabled(false);
                                      // An agent that is off refuses the destination, and the
                                      // refused one must not turn up when it is switched on again.
                                      EXPECT_FALSE(a.set_destination({4, 0, 0}));
                                      a.set_enabled(true);
                                    }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavigationTest, SwitchingOffMidWalkStopsTheAgentWhereItIs) {
  load();
  NavMeshAgent& agent = spawn({-6, 0, 0});
  agent.set_destination({6, 0, 0});
  engine.run_seconds(1.0);
  agent.set_enabled(false);
  const Vec3 stopped_at = agent.transform().position();
  EXPECT_GT(stopped_at.x, -5.0f);
  EXPECT_EQ(nav().agent_count(), 0);
  engine.run_seconds(1.0);
  // Compared exactly: with the agent off, no frame may write to its transform, not even by a
  // rounding error.
  EXPECT_EQ(agent.transform().position(), stopped_at);
  EXPECT_EQ(agent.velocity(), Vec3(0));

  // On again it starts from where the object is now, at rest and without a destination.
  agent.set_enabled(true);
  EXPECT_TRUE(agent.is_on());
  engine.frame();
  EXPECT_LT(planar_distance(agent.transform().position(), stopped_at), 0.01f);
  EXPECT_LT(glm::length(agent.velocity()), 0.01f);
  ASSERT_TRUE(agent.set_destination({-6, 0, 0}));
  EXPECT_NEAR(agent.remaining_distance(), stopped_at.x + 6, 0.1f);
}

TEST_F(NavigationTest, AgentComesOnWhereItsObjectWasMovedWhileOff) {
  load();
  NavMeshAgent& agent = spawn({0, 0, 0});
  agent.set_enabled(false);
  // Moved while the agent is off, so coming on must read the object's place again. A position
  // remembered by the crowd would pull it back to the origin.
  agent.transform().set_position({4, 0, -4});
  agent.set_enabled(true);
  engine.frame();
  EXPECT_LT(planar_distance(agent.transform().position(), {4, 0, -4}), 0.01f);
}

TEST_F(NavigationTest, DestinationOffTheMeshSnapsToItsNearestPoint) {
  load();
  NavMeshAgent& agent = spawn({0, 0, 0});
  ASSERT_TRUE(agent.set_destination({kFloorHalf + 3, 0, 2}));
  const Vec3 snapped = agent.destination();
  // The mesh ends about an agent radius inside the floor's edge (rounded up to whole cells).
  EXPECT_GT(snapped.x, kFloorHalf - 1.0f);
  EXPECT_LT(snapped.x, kFloorHalf - 0.4f);
  // The floor's edge runs along z, so the nearest point to (13, 0, 2) lies straight across from
  // it: x is pulled in and z stays 2.
  EXPECT_NEAR(snapped.z, 2.0f, 0.05f);
  EXPECT_NEAR(snapped.y, 0.0f, 0.05f);
  ASSERT_TRUE(run_until([&] { return agent.remaining_distance() < 0.05f; }, 6))
      << agent.remaining_distance() << " at " << agent.transform().position().x << ", " << agent.transform().position().z;
  EXPECT_LT(planar_distance(agent.transform().position(), snapped), 0.1f);

  // Too far from any mesh: refused, and the old destination stays.
  EXPECT_FALSE(agent.set_destination({100, 0, 0}));
  EXPECT_TRUE(agent.has_path());
  EXPECT_EQ(agent.destination(), snapped);
}

TEST_F(NavigationTest, RemainingDistanceFollowsADestinationSetAgainEachFrame) {
  load();
  NavMeshAgent& chaser = spawn({-6, 0, -6});
  Vec3 target{6, 0, -6};
  ASSERT_TRUE(chaser.set_destination(target));
  // The target walks along z at 1 unit/s, slower than the chaser.
  for (int frame = 0; frame < 4 * 60; ++frame) {
    target.z += 1.0f / 60;
    chaser.set_destination(target);
    engine.frame();
    // Nothing stands on the floor, so the path is a straight line and its length can be checked
    // against the plain distance to the target.
    const float straight = glm::distance(chaser.transform().position(), target);
    ASSERT_NEAR(chaser.remaining_distance(), straight, 0.15f) << "frame " << frame;
  }
  // The chaser starts 12 away. In 4 s the target walks 4 units sideways, from z = -6 to z = -2,
  // and the chaser must still have closed more than 3.
  EXPECT_LT(chaser.remaining_distance(), 12.0f - 3.0f);

  // A jump to a far destination reads the new distance at once.
  const Vec3 far{-8, 0, 8};
  chaser.set_destination(far);
  EXPECT_NEAR(chaser.remaining_distance(), glm::distance(chaser.transform().position(), far), 0.15f);
  engine.frame();
  EXPECT_NEAR(chaser.remaining_distance(), glm::distance(chaser.transform().position(), far), 0.15f);
  ASSERT_TRUE(run_until([&] { return chaser.remaining_distance() < 0.1f; }, 8));
}

TEST_F(NavigationTest, WarpMovesAtOnceAndKeepsTheDestination) {
  load();
  NavMeshAgent& agent = spawn({-5, 0, 0});
  agent.set_destination({5, 0, 0});
  engine.run_seconds(0.5);
  ASSERT_TRUE(agent.warp({0, 0, 5}));
  EXPECT_LT(planar_distance(agent.transform().position(), {0, 0, 5}), 0.01f);
  EXPECT_TRUE(agent.has_path());
  // Read without a frame in between, so the distance must already count from the new place: from
  // (0, 0, 5) to (5, 0, 0) it is about 7.07.
  EXPECT_NEAR(agent.remaining_distance(), glm::distance(Vec3(0, 0, 5), Vec3(5, 0, 0)), 0.15f);
  EXPECT_FALSE(agent.warp({100, 0, 0}));
}

TEST_F(NavigationTest, RebuildPutsAgentsBackWithTheirDestinations) {
  load();
  NavMeshAgent& agent = spawn({-5, 0, 0});
  agent.set_destination({5, 0, 0});
  engine.run_seconds(0.5);
  const Vec3 at = agent.transform().position();
  ASSERT_TRUE(nav().build());
  EXPECT_TRUE(agent.is_on());
  EXPECT_TRUE(agent.has_path());
  // Measured from the place reached before the rebuild, so an agent put back at its start, or left
  // without its path, would fail here.
  EXPECT_NEAR(agent.remaining_distance(), 5 - at.x, 0.1f);
  ASSERT_TRUE(run_until([&] { return agent.remaining_distance() < 0.05f; }, 5));
}

// The same point asked for again after a rebuild is looked up on the new mesh: here a wall
// baked over it moves it to the wall's side.
TEST_F(NavigationTest, TheSamePointAskedAfterARebuildLiesOnTheNewMesh) {
  load();
  NavMeshAgent& agent = spawn({-5, 0, 0});
  const Vec3 point{0.2f, 0, 0};
  ASSERT_TRUE(agent.set_destination(point));
  // Asks twice so that the second call repeats a known point, the case in which an earlier answer
  // could be handed back. Such an answer must not outlive the mesh it was found on.
  ASSERT_TRUE(agent.set_destination(point));
  EXPECT_LT(planar_distance(agent.destination(), point), 0.05f);
  agent.reset_path();  // so the rebuild itself asks for nothing
  GameObject& wall = scene().create("Wall");
  wall.transform().local_position = {0, 1, 0};
  wall.add<NavMeshBlocker>().size = {2, 2, 12};
  ASSERT_TRUE(nav().build());
  ASSERT_TRUE(agent.set_destination(point));
  EXPECT_GE(std::abs(agent.destination().x), 1.0f + 0.45f) << "the old mesh's answer";
}

TEST_F(NavigationTest, DestroyedAgentsLeaveTheCrowd) {
  load();
  NavMeshAgent& a = spawn({-2, 0, 0});
  spawn({2, 0, 0});
  EXPECT_EQ(nav().agent_count(), 2);
  destroy(a.object());
  // The count is read after a frame, so the test does not require the agent to be gone the moment
  // destroy() returns. The reference a must not be used from here on.
  engine.frame();
  EXPECT_EQ(nav().agent_count(), 1);
  load();  // a reload drops the scene's agents
  EXPECT_EQ(nav().agent_count(), 0);
}

// --- several agents --------------------------------------------------------------------------

struct CrossingCase {
  const char* name;
  Vec3 a_from, a_to, b_from, b_to;
};

class NavigationCrossing : public NavigationTest, public ::testing::WithParamInterface<CrossingCase> {};

TEST_P(NavigationCrossing, AgentsWalkAroundEachOtherNotThrough) {
  const CrossingCase c = GetParam();
  load();
  NavMeshAgent& a = spawn(c.a_from, "A");
  NavMeshAgent& b = spawn(c.b_from, "B");
  a.set_destination(c.a_to);
  b.set_destination(c.b_to);
  float closest = 1e9f;
  const bool both_arrived = run_until(
      [&] {
        // Keeps the smallest gap over all frames, because the agents are far apart before and
        // after they meet and the end positions alone would not show one walking through the
        // other.
        closest = std::min(closest, planar_distance(a.transform().position(), b.transform().position()));
        return a.remaining_distance() < 0.2f && b.remaining_distance() < 0.2f;
      },
      12);
  EXPECT_TRUE(both_arrived);
  EXPECT_GE(closest, a.radius + b.radius - 0.15f);
}

INSTANTIATE_TEST_SUITE_P(NavigationPaths, NavigationCrossing,
                         ::testing::Values(CrossingCase{"head_on", {-6, 0, 0}, {6, 0, 0}, {6, 0, 0}, {-6, 0, 0}},
                                           CrossingCase{"right_angle", {-6, 0, 0}, {6, 0, 0}, {0, 0, -6}, {0, 0, 6}},
                                           CrossingCase{"overtaking_a_standing_agent",
                                                        {-6, 0, 0}, {6, 0, 0}, {0, 0, 0}, {0, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavigationTest, AGroupChasingOneTargetKeepsApart) {
  load();
  std::vector<NavMeshAgent*> group;
  // Starts them in a row 1.5 apart, from x = -6 to x = 4.5, so they are clear of each other before
  // they converge.
  for (int i = 0; i < 8; ++i) group.push_back(&spawn({-6.0f + 1.5f * i, 0, -6}, "Unit " + std::to_string(i)));
  for (auto* a : group) a->set_destination({0, 0, 4});
  engine.run_seconds(6.0);
  float closest = 1e9f;
  for (std::size_t i = 0; i < group.size(); ++i)
    for (std::size_t j = i + 1; j < group.size(); ++j)
      closest = std::min(closest, planar_distance(group[i]->transform().position(), group[j]->transform().position()));
  // The pairs are compared once, after the 6 s, when the group has crowded round the target. Two
  // radii of 0.5 make 1.0 between centres, and 0.15 of overlap is let through.
  EXPECT_GE(closest, 2 * 0.5f - 0.15f);
  // Eight agents cannot share one point, so each only has to end within 3 units of it.
  for (auto* a : group) EXPECT_LT(planar_distance(a->transform().position(), {0, 0, 4}), 3.0f);
}

}  // namespace
}  // namespace mf
