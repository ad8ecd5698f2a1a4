/*
 * Describes each robot animation as a short list of key poses, chosen by state name. base serves
 * the body states and arms the weapon states; both compose poses with small helpers that start
 * from a standing robot and change a few fields. spread then places the poses evenly in time,
 * while move first puts a standing pose at each end. The result is plain data: the clip events
 * added to a few specs are the only link to game code, and binding to a robot's real parts happens
 * later in expand_robot_clip.
 */
#include "art/robot_clips.h"

#include <array>
#include <cmath>
#include <functional>

namespace mf::art::robot_clips {

RobotClipSpec named(std::string_view name, float length, bool loop, unsigned mask) {
  RobotClipSpec s;
  s.name = std::string(name);
  s.length = length;
  s.loop = loop;
  s.mask = mask;
  return s;
}

namespace {

using P = RobotPose;

// The common rest pose. Arms hang 6 degrees out from the body, and a pose built from it keeps that
// angle unless it sets `out` itself.
RobotPose stand() {
  P p;
  p.arm_l.out = p.arm_r.out = 6;
  return p;
}

// A clip from poses spread evenly over its length; a loop repeats its first pose at the end.
RobotClipSpec spread(std::string_view name, float length, bool loop, std::vector<P> poses, unsigned mask = kMaskAll) {
  RobotClipSpec s = named(name, length, loop, mask);
  // Closing on the first pose lets the loop restart without a jump. It also means a looping clip
  // can be given a single pose, as "holdA" is: it becomes two equal keys.
  if (loop) poses.push_back(poses.front());
  // The divisor is the number of gaps, so there must be at least two poses here: one is enough for
  // a loop, a one-shot has to bring both. Five poses over 1.0 s land at 0, 0.25, 0.5, 0.75 and 1.
  for (std::size_t i = 0; i < poses.size(); ++i)
    s.keys.push_back({length * static_cast<float>(i) / static_cast<float>(poses.size() - 1), poses[i]});
  return s;
}

// A one-shot that starts and ends standing.
RobotClipSpec move(std::string_view name, float length, std::vector<P> middle, unsigned mask = kMaskAll) {
  // The standing ends match the first pose of "idle", so blending in from idle and back out at the
  // end changes little. Two extra poses also count in the timing: one middle pose in 0.6 s peaks
  // at 0.3 s.
  std::vector<P> poses{stand()};
  poses.insert(poses.end(), middle.begin(), middle.end());
  poses.push_back(stand());
  return spread(name, length, false, poses, mask);
}

// Works on a copy and returns it, so the pose passed in is unchanged. f has finished by the time
// this returns, which lets callers capture their locals by reference.
P with(std::function<void(P&)> f, P p = stand()) {
  f(p);
  return p;
}

// Legs swing against each other and each arm swings against the leg on its side. A negative amount
// gives the mirrored step.
P stride(float amount, float arm_swing, float bob) {
  return with([&](P& p) {
    p.leg_l.forward = amount;
    p.leg_r.forward = -amount;
    p.arm_l.forward = -arm_swing;
    p.arm_r.forward = arm_swing;
    p.lift.y = bob;
  });
}

RobotClipSpec walk_cycle(std::string_view name, float length, float legs, float arms, float lean) {
  // One cycle is left step, passing, right step, passing, with the body raised 0.035 as the legs
  // pass. For the 1.0 s walk that puts a step at 0 and 0.5 s.
  auto s = spread(name, length, true,
                  {stride(legs, arms, 0), stride(0, 0, 0.035f), stride(-legs, -arms, 0), stride(0, 0, 0.035f)});
  // Applied after spread so that the repeated closing key gets the same lean; otherwise the body
  // would straighten at the end of each loop.
  for (auto& k : s.keys) k.pose.lean.x = lean;
  return s;
}

P hover(float height, float flap) {
  return with([&](P& p) {
    p.lift.y = height;
    p.leg_l.forward = 12;
    p.leg_r.forward = 4;
    p.arm_l.out = p.arm_r.out = 22;
    p.wings = flap;
  });
}

RobotClipSpec fly_cycle(std::string_view name, std::function<void(P&)> arms_pose) {
  // The height rises and sinks once per 1.2 s loop while the wings beat twice, a key falling every
  // 0.3 s.
  std::vector<P> poses{hover(0.42f, 30), hover(0.48f, -8), hover(0.42f, 30), hover(0.36f, -8)};
  // Runs after hover, so a variant may override its arms, as "0flyA" does with 75 degrees out in
  // place of 22, and still keep the bob and the wing beat.
  for (auto& p : poses) arms_pose(p);
  return spread(name, 1.2f, true, poses);
}

RobotClipSpec jitter(std::string_view name, float length, float amount, int steps, std::function<void(P&)> base_pose) {
  std::vector<P> poses{stand()};
  for (int i = 0; i < steps; ++i) {
    P p = stand();
    // Must come before the offsets: the callers' lambdas assign fields, so running them later
    // would wipe out the shake.
    base_pose(p);
    // The side flips on each step while the arms follow a cycle of three, so the full pattern
    // repeats only after six steps. In "multihit" (amount 8, lean.x -10) the first step gives
    // lean.z -8, lean.x -14 and head.z 12.
    float s = i % 2 ? 1.0f : -1.0f;
    p.lean.z += s * amount;
    p.lean.x += s * amount * 0.5f;
    p.head.z -= s * amount * 1.5f;
    p.arm_l.out += amount * 2 * (i % 3);
    p.arm_r.out += amount * 2 * ((i + 1) % 3);
    poses.push_back(p);
  }
  poses.push_back(stand());
  return spread(name, length, false, poses);
}

// The special moves: six archetypes, two per family.
RobotClipSpec special(std::string_view name, int archetype) {
  // The number is the family's index times two, plus 0 for special1 or 1 for special2.
  // "special1_H" is 2 * 2 + 0 = 4, the ground pound; "special2_W" is 5 * 2 + 1 = 11 and falls to
  // the default.
  switch (archetype % 12) {
    case 0:  // A1 spin slash
      // Turns are keyed in steps of 120 because two keys 360 degrees apart describe the same
      // facing and would show no turn. The last spin key of these moves is a whole number of
      // turns, so it faces the same way as the closing stand.
      return move(name, 1.4f,
                  {with([](P& p) { p.spin = 0; p.arm_l.out = p.arm_r.out = 90; p.lean.x = 10; }),
                   with([](P& p) { p.spin = 120; p.arm_l.out = p.arm_r.out = 90; }),
                   with([](P& p) { p.spin = 240; p.arm_l.out = p.arm_r.out = 90; }),
                   with([](P& p) { p.spin = 360; p.arm_l.out = p.arm_r.out = 90; p.lean.x = 10; })});
    case 1:  // A2 lunge strike
      return move(name, 1.2f,
                  {with([](P& p) { p.arm_r.forward = 150; p.lean.x = -10; p.leg_r.forward = -20; }),
                   with([](P& p) { p.arm_r.forward = 60; p.lean.x = 30; p.leg_l.forward = 35; p.leg_r.forward = -30; p.lift.y = -0.08f; })});
    case 2:  // B1 robot dance
      return move(name, 2.0f,
                  {with([](P& p) { p.arm_l.forward = 90; p.arm_r.forward = 0; p.head.y = 30; }),
                   with([](P& p) { p.arm_r.forward = 90; p.arm_l.forward = 0; p.head.y = -30; }),
                   with([](P& p) { p.arm_l.forward = 90; p.arm_r.forward = 170; p.lift.y = 0.05f; }),
                   with([](P& p) { p.arm_r.forward = 90; p.arm_l.forward = 170; p.lift.y = 0.05f; })});
    case 3:  // B2 double wave
      return move(name, 1.6f,
                  {with([](P& p) { p.arm_l.out = p.arm_r.out = 150; }), with([](P& p) { p.arm_l.out = p.arm_r.out = 120; }),
                   with([](P& p) { p.arm_l.out = p.arm_r.out = 160; }), with([](P& p) { p.arm_l.out = p.arm_r.out = 120; })});
    case 4:  // H1 ground pound
      return move(name, 1.6f,
                  {with([](P& p) { p.lift.y = -0.1f; p.lean.x = 15; }),
                   with([](P& p) { p.lift.y = 0.6f; p.arm_l.forward = p.arm_r.forward = 170; }),
                   with([](P& p) { p.lift.y = -0.08f; p.lean.x = 30; p.arm_l.forward = p.arm_r.forward = 60; })});
    case 5:  // H2 flex
      return move(name, 1.6f,
                  {with([](P& p) { p.arm_l.out = p.arm_r.out = 85; p.arm_l.forward = p.arm_r.forward = 20; p.lean.x = -8; }),
                   with([](P& p) { p.arm_l.out = p.arm_r.out = 95; p.arm_l.forward = p.arm_r.forward = 35; p.lift.y = -0.04f; }),
                   with([](P& p) { p.arm_l.out = p.arm_r.out = 85; p.arm_l.forward = p.arm_r.forward = 20; p.lean.x = -8; })});
    case 6:  // L1 leap spin
      return move(name, 1.4f,
                  {with([](P& p) { p.lift.y = -0.1f; p.arm_l.forward = p.arm_r.forward = -40; }),
                   with([](P& p) { p.lift.y = 0.6f; p.spin = 120; p.arm_l.out = p.arm_r.out = 160; p.leg_l.out = p.leg_r.out = 25; }),
                   with([](P& p) { p.lift.y = 0.8f; p.spin = 240; p.arm_l.out = p.arm_r.out = 160; p.leg_l.out = p.leg_r.out = 25; }),
                   with([](P& p) { p.lift.y = 0.2f; p.spin = 360; p.arm_l.out = p.arm_r.out = 60; })});
    case 7:  // L2 pirouette
      // Two full turns. The last two poses leave the arms alone, so they come down to the standing
      // angle while the spin goes on.
      return move(name, 1.4f,
                  {with([](P& p) { p.spin = 120; p.arm_l.forward = p.arm_r.forward = 170; p.leg_l.out = 20; }),
                   with([](P& p) { p.spin = 240; p.arm_l.forward = p.arm_r.forward = 170; }),
                   with([](P& p) { p.spin = 360; p.arm_l.forward = p.arm_r.forward = 170; }),
                   with([](P& p) { p.spin = 480; p.arm_l.forward = p.arm_r.forward = 170; }),
                   with([](P& p) { p.spin = 600; }), with([](P& p) { p.spin = 720; })});
    case 8:  // S1 bow
      // Two equal poses hold the bow: with the standing ends the keys fall 0.6 s apart, so the
      // robot stays down from 0.6 to 1.2 s.
      return move(name, 1.8f,
                  {with([](P& p) { p.lean.x = 45; p.head.x = 20; p.arm_r.forward = 60; p.arm_r.out = -30; }),
                   with([](P& p) { p.lean.x = 45; p.head.x = 20; p.arm_r.forward = 60; p.arm_r.out = -30; })});
    case 9:  // S2 salute
      return move(name, 1.6f,
                  {with([](P& p) { p.arm_r.out = 140; p.arm_r.forward = 40; p.head.x = -10; }),
                   with([](P& p) { p.arm_r.out = 145; p.arm_r.forward = 45; p.head.x = -10; })});
    case 10:  // W1 hammer
      return move(name, 1.6f,
                  {with([](P& p) { p.arm_l.forward = p.arm_r.forward = 170; p.lean.x = -10; }),
                   with([](P& p) { p.arm_l.forward = p.arm_r.forward = 60; p.lean.x = 30; p.lift.y = -0.05f; }),
                   with([](P& p) { p.arm_l.forward = p.arm_r.forward = 170; p.lean.x = -10; }),
                   with([](P& p) { p.arm_l.forward = p.arm_r.forward = 60; p.lean.x = 30; p.lift.y = -0.05f; })});
    default:  // W2 drill
      return move(name, 1.4f,
                  {with([](P& p) { p.spin = 120; p.arm_l.forward = p.arm_r.forward = 90; }),
                   with([](P& p) { p.spin = 240; p.arm_l.forward = p.arm_r.forward = 90; p.lift.y = 0.05f; }),
                   with([](P& p) { p.spin = 360; p.arm_l.forward = p.arm_r.forward = 90; })});
  }
}

P fall_pose(float direction) {
  return with([&](P& p) {
    // Direction is 1 for falling forward and -1 for backwards; it mirrors the tilt and the shift
    // along z, while the lift stays the same for both.
    p.tilt.x = 85 * direction;
    p.lift.y = 0.22f;
    p.lift.z = 0.15f * direction;
    p.arm_l.out = p.arm_r.out = 40;
    p.leg_l.forward = 10;
  });
}

// The 24 held poses: combinations of arm, leg and body attitudes.
P numbered_pose(int n) {
  // Each table is indexed by its own mix of n, so neighbouring numbers differ in several places at
  // once. n must not be negative, since it is cast to an unsigned index; the controller's names
  // give 0 to 23.
  static const std::array<LimbPose, 6> arm_l = {{{0, 10, 0}, {90, 0, 0}, {170, 0, 0}, {0, 90, 0}, {40, 30, 0}, {-30, 15, 0}}};
  static const std::array<LimbPose, 6> arm_r = {{{160, 20, 0}, {0, 85, 0}, {90, 0, 20}, {60, 45, 0}, {0, 10, 0}, {120, -10, 0}}};
  static const std::array<LimbPose, 4> legs = {{{0, 4, 0}, {25, 6, 0}, {-20, 10, 0}, {0, 18, 0}}};
  P p;
  p.arm_l = arm_l[static_cast<std::size_t>(n % 6)];
  // Adding n / 2 shifts the right arm against the left. Poses 0 and 6 share left entry 0 but take
  // right entries 0 and 3.
  p.arm_r = arm_r[static_cast<std::size_t>((n / 2 + n) % 6)];
  p.leg_l = legs[static_cast<std::size_t>(n % 4)];
  p.leg_r = legs[static_cast<std::size_t>((n / 4) % 4)];
  // Both legs read the same table, so the sign is turned to make an entry swing the right leg the
  // opposite way from the left.
  p.leg_r.forward = -p.leg_r.forward;
  // The remainders are centred on zero, or nearly so, before scaling. For n = 7 the lean is x (2 -
  // 2) * 6 = 0, y (0 - 3) * 8 = -24 and z (1 - 1) * 5 = 0.
  p.lean = {static_cast<float>((n % 5) - 2) * 6.0f, static_cast<float>((n % 7) - 3) * 8.0f, static_cast<float>((n % 3) - 1) * 5.0f};
  p.head = {static_cast<float>((n % 4) - 1) * 8.0f, static_cast<float>((n % 5) - 2) * 15.0f, 0};
  return p;
}

RobotClipSpec held(std::string_view name, P p) {
  // Breathing is an offset from the given pose, so it suits a pose that already leans or is
  // lifted. The loop sinks until 1.5 s and is back at 3.0 s.
  P breath = p;
  breath.lift.y -= 0.015f;
  breath.lean.x += 1.5f;
  return spread(name, 3.0f, true, {p, breath});
}

}  // namespace

RobotClipSpec base(std::string_view n) {
  if (n == "idle")
    return spread(n, 2.4f, true, {stand(), with([](P& p) { p.lift.y = -0.02f; p.lean.x = 2; p.head.x = 3; p.arm_l.out = p.arm_r.out = 9; })});
  // The exact name "idle" has been handled above; this takes the one-digit variations, with 7 as
  // the default case. They are one-shots, which lets the controller's end-of-clip transition bring
  // them back to "idle".
  if (n.size() == 5 && n.substr(0, 4) == "idle") {
    switch (n[4] - '0') {
      case 1: return move(n, 2.2f, {with([](P& p) { p.head.y = 45; }), with([](P& p) { p.head.y = -45; })});
      case 2: return move(n, 2.0f, {with([](P& p) { p.arm_l.forward = p.arm_r.forward = 170; p.lean.x = -8; p.lift.y = 0.03f; })});
      case 3: return move(n, 2.0f, {with([](P& p) { p.arm_r.out = 150; }), with([](P& p) { p.arm_r.out = 120; }), with([](P& p) { p.arm_r.out = 155; })});
      case 4: return move(n, 1.6f, {with([](P& p) { p.arm_l.out = p.arm_r.out = 30; p.head.z = 15; p.lift.y = 0.02f; })});
      case 5: return move(n, 1.6f, {with([](P& p) { p.lift.y = 0.12f; }), with([](P& p) { p.lift.y = -0.02f; }), with([](P& p) { p.lift.y = 0.12f; })});
      case 6: return move(n, 1.6f, {with([](P& p) { p.leg_r.forward = 20; }), stand(), with([](P& p) { p.leg_r.forward = 20; })});
      default: return move(n, 2.0f, {with([](P& p) { p.arm_l.forward = 80; p.arm_l.out = -20; p.head.x = 25; })});
    }
  }
  if (n == "walk") return walk_cycle(n, 1.0f, 25, 22, 3);
  if (n == "run") return walk_cycle(n, 0.6f, 45, 50, 14);
  if (n == "strafe") {
    return spread(n, 0.8f, true,
                  {with([](P& p) { p.leg_l.out = 16; p.lean.z = 4; }), stand(), with([](P& p) { p.leg_r.out = 16; p.lean.z = -4; }), stand()});
  }
  if (n == "turn") return spread(n, 0.8f, true, {stride(10, 5, 0), stride(0, 0, 0.02f), stride(-10, -5, 0), stride(0, 0, 0.02f)});
  if (n == "fly") return fly_cycle(n, [](P&) {});
  if (n == "fall") return spread(n, 0.6f, true, {with([](P& p) { p.arm_l.out = p.arm_r.out = 60; p.leg_l.forward = 15; }),
                                                 with([](P& p) { p.arm_l.out = p.arm_r.out = 70; p.leg_r.forward = 15; })});
  if (n == "jump") {
    auto s = move(n, 1.0f,
                  {with([](P& p) { p.lift.y = -0.12f; p.lean.x = 15; p.arm_l.forward = p.arm_r.forward = -30; }),
                   with([](P& p) { p.lift.y = 0.55f; p.arm_l.forward = p.arm_r.forward = 160; p.leg_l.forward = 20; }),
                   with([](P& p) { p.lift.y = 0.2f; p.arm_l.out = p.arm_r.out = 40; })});
    // Falls on the crouch key, the second of five over 1.0 s, so the event comes just as the body
    // starts up from -0.12 towards 0.55.
    s.events.push_back({.time = 0.25f, .operation = "jump"});
    return s;
  }
  if (n == "runjumpIN")
    return move(n, 0.9f,
                {with([](P& p) { p.lift.y = -0.08f; p.lean.x = 20; }),
                 with([](P& p) { p.lift = {0, 0.5f, 0.3f}; p.lean.x = 25; p.leg_l.forward = 45; p.leg_r.forward = -40; p.arm_l.forward = -40; p.arm_r.forward = 60; })});
  if (n == "hitforward")
    return move(n, 0.6f, {with([](P& p) { p.lean.x = 28; p.head.x = 20; p.arm_l.forward = p.arm_r.forward = -35; })});
  if (n == "hitbackwards")
    return move(n, 0.6f, {with([](P& p) { p.lean.x = -25; p.head.x = -20; p.arm_l.forward = p.arm_r.forward = 50; p.arm_l.out = p.arm_r.out = 30; })});
  if (n == "flyhitforward" || n == "flyhitbackwards") {
    float s = n == "flyhitforward" ? 1.0f : -1.0f;
    // These hits start and end in a hover instead of using move, whose standing ends would drop
    // the robot to the ground in mid-flight.
    auto p = hover(0.3f, 10);
    p.lean.x = 30 * s;
    p.head.x = 20 * s;
    return spread(n, 0.7f, false, {hover(0.3f, 20), p, hover(0.45f, 25)});
  }
  if (n == "multihit") return jitter(n, 2.0f, 8, 16, [](P& p) { p.lean.x = -10; });
  if (n == "electrocuted") return jitter(n, 1.3f, 10, 14, [](P& p) { p.arm_l.out = p.arm_r.out = 70; p.lift.y = 0.04f; });
  if (n == "flinch") return jitter(n, 0.3f, 6, 3, [](P& p) { p.lean.x = -8; });
  // No keys, only a name and a brief length: the controller leaves this state for the family's own
  // move.
  if (n == "special1" || n == "special2") return named(n, 0.05f, false);
  if (n.size() == 10 && n.substr(0, 7) == "special" && n[8] == '_') {
    static constexpr std::string_view letters = "ABHLSW";
    // The name is read by position: in "special2_L" character 7 is the move number and character 9
    // the family letter, giving 3 * 2 + 1 = 7.
    int family = static_cast<int>(letters.find(n[9]));
    return special(n, family * 2 + (n[7] - '1'));
  }
  if (n == "grab")
    return move(n, 0.8f, {with([](P& p) { p.lean.x = 35; p.head.x = 15; p.arm_r.forward = 75; p.arm_l.forward = 50; p.lift.y = -0.08f; })});
  if (n == "dieforward" || n == "diebackwards") {
    float s = n == "dieforward" ? 1.0f : -1.0f;
    // Ends in the fallen pose and doesn't loop, so unlike a move it never brings the robot back to
    // its feet. The tilt is 30 degrees halfway, at 0.45 s, and 85 at the end.
    return spread(n, 0.9f, false, {stand(), with([&](P& p) { p.tilt.x = 30 * s; p.lift.y = 0.05f; }), fall_pose(s)});
  }
  // Also stops on its last pose, slumped with the arms against the body; the return to standing
  // comes from the controller's blend to "idle".
  if (n == "powerdown")
    return spread(n, 1.0f, false, {stand(), with([](P& p) { p.lean.x = 30; p.head.x = 40; p.arm_l.forward = p.arm_r.forward = 10; p.arm_l.out = p.arm_r.out = 0; p.lift.y = -0.1f; })});
  if (n == "0flyA") return fly_cycle(n, [](P& p) { p.arm_l.out = p.arm_r.out = 75; });
  if (n == "0flyB") return fly_cycle(n, [](P& p) { p.arm_l.forward = p.arm_r.forward = 60; p.arm_l.out = p.arm_r.out = -25; p.lean.x = 10; });
  if (n == "0groundA")
    return spread(n, 1.0f, true, {with([](P& p) { p.arm_l.forward = 150; p.lift.y = 0.04f; p.lean.z = 8; }),
                                  with([](P& p) { p.arm_r.forward = 150; p.lift.y = 0.04f; p.lean.z = -8; })});
  if (n == "0groundB") return spread(n, 1.2f, true, {with([](P& p) { p.arm_r.out = 150; }), with([](P& p) { p.arm_r.out = 120; p.head.z = 8; })});
  if (n == "0groundC") return spread(n, 3.0f, true, {with([](P& p) { p.head.y = 35; }), with([](P& p) { p.head.y = -35; p.lean.y = -10; })});
  if (n == "0groundD") return walk_cycle(n, 0.7f, 30, 35, 5);
  if (n == "1ground") return held(n, with([](P& p) { p.arm_r.forward = 88; p.arm_l.out = 15; p.head.y = 5; p.lean.y = 10; }));
  if (n == "2fly") return fly_cycle(n, [](P& p) { p.arm_l.forward = p.arm_r.forward = 75; p.arm_l.out = -12; });
  if (n == "2groundA") return held(n, with([](P& p) { p.arm_l.forward = p.arm_r.forward = 80; p.arm_l.out = -15; p.lean.y = 12; p.leg_l.forward = 15; }));
  if (n == "2groundB") return held(n, with([](P& p) { p.arm_l.forward = p.arm_r.forward = 35; p.arm_l.out = -20; p.head.x = 15; }));
  if (n == "2groundC")
    return spread(n, 3.0f, true, {with([](P& p) { p.arm_l.forward = p.arm_r.forward = 80; p.lean.y = 30; }),
                                  with([](P& p) { p.arm_l.forward = p.arm_r.forward = 80; p.lean.y = -30; })});
  if (n.size() == 9 && n.substr(0, 7) == "TR_pose") {
    // Names count from 1 and numbered_pose from 0: "TR_pose08" gives number 8 and pose 7.
    int number = (n[7] - '0') * 10 + (n[8] - '0');
    return held(n, numbered_pose(number - 1));
  }
  // A misspelt name raises no error; it yields a looping one-second clip without keys.
  return named(n);
}

RobotClipSpec arms(std::string_view n) {
  // The firing clips below start from these same two holds, so entering one from its hold state
  // begins without a change of pose.
  auto hold_a = [](P& p) { p.arm_r.forward = 85; p.arm_l.forward = 35; p.arm_l.out = 10; };
  auto hold_b = [](P& p) { p.arm_r.forward = p.arm_l.forward = 78; p.arm_l.out = -14; p.arm_r.out = 4; };
  if (n == "holdA") return spread(n, 1.0f, true, {with(hold_a)}, kMaskArms);
  if (n == "holdB") return spread(n, 1.0f, true, {with(hold_b)}, kMaskArms);
  if (n == "gunA" || n == "shotgun") {
    auto kick = with(hold_a);
    kick.arm_r.forward = 115;
    // The looping "gunA" gains a fourth key, so its kick peaks at about 0.17 s and the arm then
    // rests in the hold until 0.5 s. "shotgun" has three keys and peaks at 0.25 s.
    auto s = spread(n, 0.5f, n == "gunA", {with(hold_a), kick, with(hold_a)}, kMaskArms);
    // Early in the clip, ahead of the kick's peak. Only the looping version carries the event;
    // "shotgun" moves the arms and calls nothing.
    if (n == "gunA") s.events.push_back({.time = 0.05f, .operation = "gun"});
    return s;
  }
  if (n == "shotB" || n == "shot") {
    auto kick = with(hold_b);
    kick.arm_l.forward = kick.arm_r.forward = 95;
    // Same timing as the gun clips, but both arms rise together, from 78 to 95 degrees. "shot" is
    // the one-shot used on the "Shots" layer.
    auto s = spread(n, 0.5f, n == "shotB", {with(hold_b), kick, with(hold_b)}, kMaskArms);
    if (n == "shotB") s.events.push_back({.time = 0.05f, .operation = "shot"});
    return s;
  }
  if (n == "fireB" || n == "fire") {
    std::vector<P> poses;
    for (int i = 0; i < 6; ++i) {
      auto p = with(hold_b);
      // Added to the hold angle on odd steps, so both arms shake between 78 and 86 degrees.
      p.arm_l.forward += (i % 2) * 8.0f;
      p.arm_r.forward += (i % 2) * 8.0f;
      poses.push_back(p);
    }
    // As a loop the six poses get a seventh key, 0.1 s apart; as a one-shot they stretch to 0.12 s
    // apart.
    auto s = spread(n, 0.6f, n == "fireB", poses, kMaskArms);
    if (n == "fireB") s.events.push_back({.time = 0.05f, .operation = "fire"});
    return s;
  }
  // Reached on purpose by "none", the rest state of the "Shots" and "Shotgun" layers: no keys, so
  // it poses nothing between shots.
  return named(n, 1, true, kMaskArms);
}

}  // namespace mf::art::robot_clips
