// Tweens on a real engine: moves and turns over a duration with an ease, completion callbacks,
// delays, and tweens (and the routines that wait on them) dropped with their objects.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/tween.h"

namespace mf {
namespace {

// Frame step that the tests reckon with, 60 frames to the second. It has to agree with the 60 in
// run_seconds and with the step the engine really takes, or the per-frame expectations drift from
// the frame counts.
constexpr float kFrame = 1.0f / 60.0f;

// Gives each test its own engine and an otherwise empty scene holding one coin. The coin belongs
// to the scene, so a test that destroys it must not call position() afterwards, as the pointer is
// not cleared.
class TweenTest : public ::testing::Test {
 protected:
  // Order matters here: scene 0 must be registered before it is loaded by that index, and the coin
  // is created after the load so that it lives in the scene that is now active.
  TweenTest() {
    SceneManager::register_scene(0, "tweens", [](Scene&) {});
    engine.load_scene_now(0);
    coin = &SceneManager::active().create("coin");
  }
  // Adds a half before truncating so that the product rounds to the nearest frame. Without it, a
  // product that floating point leaves just under 33 would run 32 frames. For example, 0.25
  // seconds gives 15.5, which truncates to 15 frames.
  void run_seconds(float seconds) { engine.run_frames(static_cast<int>(seconds * 60 + 0.5f)); }
  Vec3 position() const { return coin->transform().position(); }

  Engine engine;
  GameObject* coin = nullptr;
};

// ---------------------------------------------------------------------------------------------
// Eases

TEST(TweenEase, EveryEaseStartsAtZeroAndEndsAtOne) {
  // Walks the enumerators by number, so it counts on Linear being the first, OutExpo the last and
  // the values between them being consecutive. An ease added after OutExpo would not be tested
  // until this bound is moved.
  for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::OutExpo); ++e) {
    EXPECT_NEAR(ease(static_cast<Ease>(e), 0), 0, 1e-3f) << e;
    EXPECT_NEAR(ease(static_cast<Ease>(e), 1), 1, 1e-6f) << e;
    EXPECT_NEAR(ease(static_cast<Ease>(e), 1.5f), 1, 1e-6f) << "clamped: " << e;
  }
}

TEST(TweenEase, BackEasesOvershootByAboutATenth) {
  // Zero is a neutral start for both extremes: OutBack ends at 1, so only an overshoot can push
  // the highest value above that, and InBack has to dip below its own start to lower the other.
  float highest = 0, lowest = 0;
  for (int i = 0; i <= 1000; ++i) {
    highest = std::max(highest, ease(Ease::OutBack, i / 1000.0f));
    lowest = std::min(lowest, ease(Ease::InBack, i / 1000.0f));
  }
  EXPECT_NEAR(highest, 1.1f, 0.01f);
  EXPECT_NEAR(lowest, -0.1f, 0.01f);
}

struct EaseShapeCase {
  const char* name;
  Ease ease;
  // Worked from the usual formulas: InQuad is 0.5 squared, 0.25; OutCubic is 1 - 0.5 cubed, 0.875;
  // OutExpo is 1 - 2^-5, 0.96875, which the tolerance of a thousandth lets stand as 0.9688.
  float at_half;  // eased fraction at t = 0.5
};

class TweenEaseShape : public ::testing::TestWithParam<EaseShapeCase> {};

TEST_P(TweenEaseShape, HalfWayValue) { EXPECT_NEAR(ease(GetParam().ease, 0.5f), GetParam().at_half, 1e-3f); }

// The case name becomes part of the test name, so it must be unique in this list and hold only
// letters, digits and underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(, TweenEaseShape,
                         ::testing::Values(EaseShapeCase{"Linear", Ease::Linear, 0.5f},
                                           EaseShapeCase{"InQuad", Ease::InQuad, 0.25f},
                                           EaseShapeCase{"OutQuad", Ease::OutQuad, 0.75f},
                                           EaseShapeCase{"InOutQuad", Ease::InOutQuad, 0.5f},
                                           EaseShapeCase{"InCubic", Ease::InCubic, 0.125f},
                                           EaseShapeCase{"OutCubic", Ease::OutCubic, 0.875f},
                                           EaseShapeCase{"OutSine", Ease::OutSine, 0.7071f},
                                           EaseShapeCase{"OutBack", Ease::OutBack, 1.0877f},
                                           EaseShapeCase{"OutBounce", Ease::OutBounce, 0.7656f},
                                           EaseShapeCase{"OutExpo", Ease::OutExpo, 0.9688f}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Moves

struct MoveCase {
  const char* name;
  Ease ease;
  float expected_half;  // x after half the duration, moving from 0 to 10
};

// TweenTest already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface. TestWithParam would bring in a second Test base and make the fixture
// ambiguous.
class TweenMove : public TweenTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(TweenMove, FollowsItsEaseAndLandsExactlyAtTheEndWithOneCallback) {
  int completions = 0;
  std::int64_t completed_in = -1;
  Tweens::move(coin->transform(), {10, 0, 0}, 1.0f).set_ease(GetParam().ease).on_complete([&] {
    ++completions;
    completed_in = Time::frame_count();
  });
  // Read before any frame runs, so the first frame counts as start + 1 and a tween of one second
  // has to complete at start + 60.
  const std::int64_t start = Time::frame_count();
  run_seconds(0.5f);
  // After 30 of 60 frames the ease is at t = 0.5, and x is ten times the eased fraction: OutBack
  // gives 10 * 1.0877 = 10.877, already beyond the end point.
  EXPECT_NEAR(position().x, GetParam().expected_half, 1e-3f);
  run_seconds(0.5f);
  // Compared exactly, not within a tolerance: the last step must leave the target on the end value
  // itself, with no rounding left over from the interpolation.
  EXPECT_EQ(position(), Vec3(10, 0, 0));
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(completed_in - start, 60) << "in the frame its duration ran out";
  EXPECT_EQ(Tweens::count(), 0);
  run_seconds(0.5f);
  EXPECT_EQ(completions, 1);
}

INSTANTIATE_TEST_SUITE_P(, TweenMove,
                         ::testing::Values(MoveCase{"Linear", Ease::Linear, 5}, MoveCase{"OutQuad", Ease::OutQuad, 7.5f},
                                           MoveCase{"OutBack", Ease::OutBack, 10.877f},
                                           MoveCase{"InQuad", Ease::InQuad, 2.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, OutBackPassesTheEndBeforeSettlingOnIt) {
  Tweens::move(coin->transform(), {0, 0, 4}, 0.5f).set_ease(Ease::OutBack);
  float farthest = 0;
  // The move takes 30 frames, so 40 leave ten for it to settle. A tenth of overshoot on a distance
  // of 4 peaks near 4.4; the 4.3 checked below leaves room for the peak to fall between two
  // frames.
  for (int i = 0; i < 40; ++i) {
    engine.frame();
    farthest = std::max(farthest, position().z);
  }
  EXPECT_GT(farthest, 4.3f);
  EXPECT_EQ(position().z, 4.0f);
}

TEST_F(TweenTest, MoveStartsFromWhereTheTargetIsWhenItsDelayEnds) {
  Tween t = Tweens::move(coin->transform(), {10, 0, 0}, 1.0f).set_ease(Ease::Linear).set_delay(0.5f);
  run_seconds(0.25f);
  EXPECT_EQ(position().x, 0.0f);
  coin->transform().set_position({4, 0, 0});  // moved while the tween waits
  // These 45 frames use up the remaining 15 of the delay and then half of the move, so x is 4 +
  // (10 - 4) * 0.5 = 7. A start taken at creation would give 5. One frame is worth 0.1 here, so
  // the tolerance of 0.02 also catches being a frame off.
  run_seconds(0.25f + 0.5f);
  EXPECT_NEAR(position().x, 7.0f, 0.02f);
  EXPECT_TRUE(t.is_active());
  run_seconds(0.55f);
  EXPECT_EQ(position().x, 10.0f);
  EXPECT_FALSE(t.is_active());
}

TEST_F(TweenTest, MoveIsInWorldSpaceAndMoveLocalRelativeToTheParent) {
  GameObject& parent = SceneManager::active().create("parent");
  parent.transform().set_position({100, 0, 0});
  coin->transform().set_parent(&parent.transform(), false);
  GameObject& other = SceneManager::active().create("other", &parent);
  // Both tweens get the same numbers under the same parent at x = 100. The world move must end at
  // x = 1, which is -99 relative to the parent, while the local move ends at 100 + 1 = 101.
  Tweens::move(coin->transform(), {1, 2, 3}, 0.1f);
  Tweens::move_local(other.transform(), {1, 2, 3}, 0.1f);
  run_seconds(0.2f);
  EXPECT_NEAR(glm::distance(coin->transform().position(), Vec3(1, 2, 3)), 0, 1e-3f);
  EXPECT_NEAR(glm::distance(other.transform().position(), Vec3(101, 2, 3)), 0, 1e-3f);
}

TEST_F(TweenTest, ZeroDurationLandsInTheNextTweenPhase) {
  int done = 0;
  Tweens::scale(coin->transform(), Vec3(3), 0).on_complete([&] { ++done; });
  // Still the old scale: creating the tween applies nothing, even with no duration. One frame then
  // both sets the value and runs the callback.
  EXPECT_EQ(coin->transform().local_scale, Vec3(1));
  engine.frame();
  EXPECT_EQ(coin->transform().local_scale, Vec3(3));
  EXPECT_EQ(done, 1);
}

// ---------------------------------------------------------------------------------------------
// Turning

TEST_F(TweenTest, LookAtTurnsTheForwardAxisOntoThePoint) {
  coin->transform().set_position({0, 0, 0});
  Tweens::look_at(coin->transform(), {10, 0, 0}, 1.0f).set_ease(Ease::Linear);
  run_seconds(0.5f);
  // The coin starts out facing +z and the point lies along +x, a yaw of 90 degrees, so a linear
  // ease is at 45 after half the time.
  EXPECT_NEAR(coin->transform().euler_angles().y, 45.0f, 0.1f) << "half of the turn";
  run_seconds(0.5f);
  const Vec3 forward = coin->transform().forward();
  EXPECT_NEAR(forward.x, 1.0f, 1e-4f);
  EXPECT_NEAR(forward.z, 0.0f, 1e-4f);
}

TEST_F(TweenTest, LookAtFixesItsTurnWhenItStarts) {
  GameObject& target = SceneManager::active().create("target");
  target.transform().set_position({0, 0, -10});
  Tweens::look_at(coin->transform(), target.transform().position(), 0.5f);
  // This frame lets the tween start and fix its turn before the target moves. Following the target
  // would end facing +x, with forward.z near 0 instead of -1.
  engine.frame();
  target.transform().set_position({10, 0, 0});  // moving the target later changes nothing
  run_seconds(0.6f);
  EXPECT_NEAR(coin->transform().forward().z, -1.0f, 1e-4f);
}

TEST_F(TweenTest, LookAtAboutTheVerticalKeepsPitchAndRoll) {
  coin->transform().set_euler_angles({10, 0, 0});  // nose down a little
  // The point is 8 units up, which an unconstrained turn would answer by tipping the nose. About Y
  // only the heading from +z to +x counts, so yaw becomes 90 and the pitch of 10 stays.
  Tweens::look_at(coin->transform(), {10, 8, 0}, 0.5f, AxisConstraint::Y);
  run_seconds(0.6f);
  const Vec3 euler = coin->transform().euler_angles();
  EXPECT_NEAR(euler.x, 10.0f, 0.01f);
  EXPECT_NEAR(euler.y, 90.0f, 0.01f);
  EXPECT_NEAR(euler.z, 0.0f, 0.01f);
}

// The turn against the long way of working it out (both headings, then the remainder of their
// difference by a whole turn), bit for bit: across the half-turn boundary either way, at no turn,
// about each axis, and on a sweep round the circle.
TEST(ConstrainedTurn, MatchesTheRemainderOfTheHeadingsBitForBit) {
  constexpr float kTwoPi = 6.28318530717958647692f;
  // Angle of a direction about the axis, signed so that a positive difference is a positive turn
  // about it. About Y, +z is 0 and +x is a quarter turn.
  const auto heading = [](AxisConstraint axis, Vec3 v) {
    switch (axis) {
      case AxisConstraint::X: return std::atan2(-v.y, v.z);
      case AxisConstraint::Z: return std::atan2(v.y, v.x);
      default: return std::atan2(v.x, v.z);
    }
  };
  const auto long_way = [&](Quat rotation, Vec3 direction, AxisConstraint axis) {
    const Vec3 a = constraint_axis(axis);
    const Vec3 fwd = rotation * kForward;
    // True when enough of the vector is left after taking out its part along the axis to have a
    // heading. A NaN makes the comparison false, so such input counts as having no heading and the
    // turn is 0.
    const auto flat = [&](Vec3 v) { return glm::length(v - a * glm::dot(v, a)) > 1e-5f; };
    if (!flat(direction) || !flat(fwd)) return 0.0f;
    // Brings the difference into half a turn either way. Facing 170 degrees with the direction
    // (-0.5, 0, -1), at about -153.4, the plain difference is -323.4 and the remainder is +36.6,
    // the short way across the back.
    return std::remainder(heading(axis, direction) - heading(axis, fwd), kTwoPi);
  };
  struct Case {
    const char* name;
    Vec3 rotation_degrees;
    Vec3 direction;
    AxisConstraint axis;
  };
  const Case cases[] = {
      {"no turn", {0, 0, 0}, {0, 0, 1}, AxisConstraint::Y},
      {"a quarter right", {0, 0, 0}, {1, 0, 0}, AxisConstraint::Y},
      {"straight behind", {0, 0, 0}, {0, 0, -1}, AxisConstraint::Y},
      {"behind, a hair left", {0, 0, 0}, {-1e-4f, 0, -1}, AxisConstraint::Y},
      {"behind, a hair right", {0, 0, 0}, {1e-4f, 0, -1}, AxisConstraint::Y},
      {"across the back from the left", {0, 170, 0}, {-0.5f, 0, -1}, AxisConstraint::Y},
      {"across the back from the right", {0, 190, 0}, {0.5f, 0, -1}, AxisConstraint::Y},
      {"leaning, with height", {10, 300, 5}, {3, 8, -2}, AxisConstraint::Y},
      {"about x", {20, 0, 0}, {0, -1, -1}, AxisConstraint::X},
      {"about z", {0, 0, 170}, {-1, -0.1f, 0}, AxisConstraint::Z},
      {"direction along the axis", {0, 0, 0}, {0, 1, 0}, AxisConstraint::Y},
      {"no direction", {0, 0, 0}, {0, 0, 0}, AxisConstraint::Y},
      {"a height that is not a number", {0, 0, 0}, {1, std::nanf(""), 1}, AxisConstraint::Y},
      {"not a number at all", {0, 30, 0}, {std::nanf(""), 0, 1}, AxisConstraint::Y},
  };
  for (const Case& c : cases) {
    const Quat r = quat_from_euler(c.rotation_degrees);
    // Comparing bits also tells 0 from -0, which an ordinary float comparison treats as equal.
    EXPECT_TRUE(same_bits(constrained_turn(r, c.direction, c.axis), long_way(r, c.direction, c.axis))) << c.name;
  }
  // Starting headings step by 7 degrees and directions by 1.3, since the inner counter is in
  // tenths of a degree. Whole-number counters keep rounding error from building up along the
  // sweep.
  for (int from = 0; from < 360; from += 7)
    for (int to = 0; to < 3600; to += 13) {
      const Quat r = quat_from_euler({0, static_cast<float>(from), 0});
      const float a = static_cast<float>(to) * 0.1f * (kTwoPi / 360.0f);
      const Vec3 d{std::sin(a), 0, std::cos(a)};
      ASSERT_TRUE(same_bits(constrained_turn(r, d, AxisConstraint::Y), long_way(r, d, AxisConstraint::Y)))
          << from << " degrees towards " << to * 0.1f;
    }
}

TEST_F(TweenTest, RotateTakesTheShortestWayRound) {
  coin->transform().set_euler_angles({0, 350, 0});
  Tweens::rotate(coin->transform(), {0, 10, 0}, 1.0f).set_ease(Ease::Linear);
  run_seconds(0.5f);
  const float y = coin->transform().euler_angles().y;
  // From 350 to 10 the short way is 20 degrees, with its middle at 0. The remainder folds 359.95
  // to -0.05, so a result just on either side of 0 passes; the long way would be at 180.
  EXPECT_NEAR(std::remainder(y, 360.0f), 0.0f, 0.1f) << "through 0, not back through 180";
}

// ---------------------------------------------------------------------------------------------
// Values, order and time

TEST_F(TweenTest, ValueTweenCallsItsSetterEveryFrameEndingOnTheTarget) {
  std::vector<float> seen;
  Tweens::value(1.0f, 3.0f, 0.1f, [&](float v) { seen.push_back(v); }).set_ease(Ease::Linear);
  run_seconds(0.3f);
  // A tenth of a second is 6 frames, though 18 are run, so the setter must fall silent after the
  // end. The first value is already one step along, 1 + 2/6, which shows that the start value
  // itself is never passed.
  ASSERT_EQ(seen.size(), 6u);
  EXPECT_NEAR(seen[0], 1.0f + 2.0f / 6, 1e-3f);
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_EQ(seen.back(), 3.0f);
}

// Starts a tween in its update, as the units do.
struct Launcher : Component {
  // update() runs again in later frames; without this flag each of them would start another move
  // from wherever the object had got to.
  bool launched = false;
  void update() override {
    if (launched) return;
    launched = true;
    Tweens::move(transform(), {0, 6, 0}, 1.0f).set_ease(Ease::Linear);
  }
};

TEST_F(TweenTest, ATweenCreatedInAnUpdateAdvancesInThatFrame) {
  coin->add<Launcher>();
  engine.frame();  // start, then the update creates it, then the tween phase runs it
  EXPECT_NEAR(position().y, 6 * kFrame, 1e-4f);
}

TEST_F(TweenTest, TheTweenCreatedLastIsAppliedLast) {
  Tweens::move(coin->transform(), {5, 0, 0}, 1.0f);
  Tweens::move(coin->transform(), {0, 0, 5}, 1.0f);
  // Both tweens write the whole position, so they do not add up to (5, 0, 5): the later one
  // overwrites the earlier in each frame, the last included.
  run_seconds(1.0f);
  EXPECT_EQ(position(), Vec3(0, 0, 5));
}

TEST_F(TweenTest, ACallbackMayChainTheNextTween) {
  // Declared outside the callback so that the handle assigned in there can still be asked about
  // once the first tween is gone.
  Tween second;
  Tweens::move(coin->transform(), {0, 2, 0}, 0.25f).on_complete([&] {
    second = Tweens::move(coin->transform(), {0, 2, 2}, 0.25f).set_ease(Ease::Linear);
  });
  run_seconds(0.25f);
  EXPECT_TRUE(second.is_active());
  EXPECT_EQ(position(), Vec3(0, 2, 0)) << "the chained one starts next frame";
  run_seconds(0.25f);
  EXPECT_EQ(position(), Vec3(0, 2, 2));
  EXPECT_EQ(Tweens::count(), 0);
}

TEST_F(TweenTest, UnscaledTweenRunsWhileGameTimeIsPaused) {
  GameObject& banner = SceneManager::active().create("banner");
  Tweens::move(coin->transform(), {1, 0, 0}, 0.5f);
  Tweens::move(banner.transform(), {1, 0, 0}, 0.5f).set_unscaled();
  Time::set_time_scale(0);
  // 40 frames are more than the 30 that half a second needs, so the unscaled move finishes while
  // the scaled one has seen no time pass at all.
  engine.run_frames(40);
  Time::set_time_scale(1);
  EXPECT_EQ(position().x, 0.0f);
  EXPECT_EQ(banner.transform().position().x, 1.0f);
}

TEST_F(TweenTest, KillStopsWithOrWithoutFinishing) {
  int done = 0;
  Tween plain = Tweens::move(coin->transform(), {10, 0, 0}, 1.0f).on_complete([&] { ++done; });
  run_seconds(0.25f);
  plain.kill();
  const Vec3 stopped = position();
  run_seconds(1);
  EXPECT_EQ(position(), stopped);
  EXPECT_EQ(done, 0);
  EXPECT_FALSE(plain.is_active());
  plain.kill(true);  // a dead handle does nothing
  EXPECT_EQ(done, 0);

  Tween finished = Tweens::move(coin->transform(), {-3, 0, 0}, 1.0f).on_complete([&] {
    ++done;
    EXPECT_EQ(position(), Vec3(-3, 0, 0)) << "the end value is set before the callback";
  });
  // No frame has run since this tween was created, so the count checked next shows that kill(true)
  // sets the end value and calls back before it returns.
  finished.kill(true);
  EXPECT_EQ(done, 1);

  Tweens::move(coin->transform(), {0, 1, 0}, 1.0f);
  Tweens::scale(coin->transform(), Vec3(2), 1.0f);
  GameObject& other = SceneManager::active().create("other");
  Tweens::move(other.transform(), {0, 1, 0}, 1.0f);
  // Counts both the move and the scale, as they act on the same transform. The tweens killed above
  // no longer count, which leaves only the other object's move.
  EXPECT_EQ(Tweens::kill_all(coin->transform()), 2);
  EXPECT_EQ(Tweens::count(), 1);
}

// ---------------------------------------------------------------------------------------------
// Lifetime

TEST_F(TweenTest, ATweenDiesSilentlyWithItsTargetOrLinkedObject) {
  int callbacks = 0;
  Tweens::move(coin->transform(), {1, 0, 0}, 1.0f).on_complete([&] { ++callbacks; });
  GameObject& bar = SceneManager::active().create("bar");
  float last = -1;
  // A value tween has no target object of its own, so link() is what ties its life to the bar.
  Tweens::value(0, 1, 1.0f, [&](float v) { last = v; }).link(bar).on_complete([&] { ++callbacks; });
  run_seconds(0.25f);
  destroy(*coin);
  destroy_immediate(bar);
  // Taken after both objects were destroyed. The 90 frames that follow exceed the 45 each tween
  // had left, so a surviving one would have changed the value or called back.
  const float seen = last;
  run_seconds(1.5f);
  EXPECT_EQ(callbacks, 0);
  EXPECT_EQ(last, seen) << "no setter call after its linked object went";
  EXPECT_EQ(Tweens::count(), 0);
}

// A coin's routine: fly up, wait for the flight, then count it.
struct FlyingCoin : Component {
  int landed = 0;
  int steps = 0;
  Routine fly() {
    bool arrived = false;
    // The callback refers to a local in the routine's own frame, so the tween must not outlive the
    // routine. Both hang on this object: the tween through its transform, the routine through
    // start_routine.
    Tweens::move(transform(), transform().position() + Vec3(0, 3, 0), 1.0f).on_complete([&arrived] { arrived = true; });
    while (!arrived) {
      ++steps;
      co_await wait_frame();
    }
    ++landed;
  }
  void start() override { start_routine(fly()); }
};

TEST_F(TweenTest, ARoutineWaitingOnATweenIsDroppedWithItsObject) {
  FlyingCoin& flying = coin->add<FlyingCoin>();
  GameObject& survivor = SceneManager::active().create("survivor");
  FlyingCoin& lands = survivor.add<FlyingCoin>();
  run_seconds(0.5f);
  // Copied now, because the component goes with the coin and the reference must not be read after
  // that.
  const int steps = flying.steps;
  Handle<FlyingCoin> gone(&flying);
  destroy(*coin);
  run_seconds(1.0f);
  EXPECT_FALSE(gone);
  EXPECT_EQ(lands.landed, 1);
  EXPECT_GT(steps, 20);
  EXPECT_EQ(Tweens::count(), 0) << "the dead coin's flight went with it";
}

TEST_F(TweenTest, TweensOfAHiddenTargetKeepRunning) {
  Tweens::move(coin->transform(), {2, 0, 0}, 0.5f);
  coin->set_active(false);
  run_seconds(0.6f);
  EXPECT_EQ(position().x, 2.0f);
}

TEST_F(TweenTest, HandlesOfFinishedTweensStayStaleWhenTheirSlotIsReused) {
  // With no duration this tween is over after one frame, which frees its slot for the next one. A
  // handle that knew only its slot would then take the second tween for its own.
  Tween first = Tweens::move(coin->transform(), {1, 0, 0}, 0);
  engine.frame();
  Tween second = Tweens::move(coin->transform(), {5, 0, 0}, 1.0f);
  EXPECT_FALSE(first.is_active());
  first.kill();  // must not stop the tween now in its slot
  EXPECT_TRUE(second.is_active());
  EXPECT_FALSE(first == second);
}

}  // namespace
}  // namespace mf
