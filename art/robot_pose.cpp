/*
 * Expands a robot clip, given as whole-body poses at key times, into animation tracks for the
 * named parts of one robot. robot_part_names() collects the names, and expand_robot_clip() writes
 * tracks for each body region in the clip's mask. Part objects are siblings rather than a chain,
 * so place() works out position and rotation for each from the same pose, and that keeps them
 * together. Limbs and wings hang under their part and need just a local rotation. Paths and rest
 * positions must match what build_robot_parts() creates.
 */
#include "art/robot_pose.h"

#include <cmath>

#include "art/robot_rig.h"

namespace mf::art {

namespace {

Quat euler(Vec3 degrees) { return quat_from_euler(degrees); }

// A hanging limb swings towards +z, the front, on a negative turn about x, hence the minus. Twist
// and out change sign with the side, so equal values give mirrored limbs.
Vec3 limb_euler(const LimbPose& p, float side) { return {-p.forward, side * p.twist, side * p.out}; }

// Euler angles of `q`, each moved by whole turns to lie nearest the previous key's.
Vec3 unwrapped(Quat q, const Vec3* previous) {
  Vec3 e = euler_from_quat(q);
  for (int i = 0; i < 3; ++i) {
    // With 170 before, a new angle of -170 becomes 190, so the track moves on by 20 degrees
    // instead of back by 340. The first key is kept nearest 0.
    float ref = previous ? (*previous)[i] : 0.0f;
    while (e[i] - ref > 180.0f) e[i] -= 360.0f;
    while (e[i] - ref < -180.0f) e[i] += 360.0f;
  }
  return e;
}

AnimationTrack make_track(std::string path, TrackProperty property) {
  AnimationTrack t;
  t.path = std::move(path);
  t.property = property;
  t.interpolation = Interpolation::Smooth;
  return t;
}

struct Frame {
  Vec3 position;
  Quat rotation;
};

// Where a part object sits for a pose: the whole-robot transform, then the upper-body lean about
// the hip for the parts above it, then the nod for heads and faces.
Frame place(const RobotPose& p, Vec3 rest, bool upper, bool head) {
  // The spin is applied outside the tilt, so it turns about the upright axis however far the robot
  // is tilted.
  Quat whole = glm::angleAxis(glm::radians(p.spin), kUp) * euler(p.tilt);
  Quat rotation = whole;
  Vec3 local = rest;
  if (upper) {
    Quat lean = euler(p.lean);
    // Turns the rest position about the hip. The body rests at the hip itself, so it leans without
    // moving, while arms and head swing along.
    local = robot_rig::kHip + lean * (rest - robot_rig::kHip);
    rotation = whole * lean;
  }
  // Changes the rotation alone, so the head nods about the neck.
  if (head) rotation = rotation * euler(p.head);
  return {p.lift + whole * local, rotation};
}

// Continuous-angle tracks (spins past a full turn are written one key apart, under 180 degrees).
void add_rotation_keys(AnimationTrack& track, const std::vector<Quat>& rotations, const std::vector<float>& times,
                       const std::vector<Vec3>* raw) {
  const Vec3* previous = nullptr;
  for (std::size_t k = 0; k < times.size(); ++k) {
    Vec3 e = raw ? (*raw)[k] : unwrapped(rotations[k], previous);
    track.keys.push_back({times[k], e});
    // Points into the growing key vector. The next push_back may move the keys, but the old value
    // has been read by then.
    previous = &track.keys.back().value;
  }
}

}  // namespace

// The order of the names counts, so the same parts listed differently give another key.
std::string RobotPartNames::key() const {
  std::string k;
  for (const auto* list : {&heads, &bodies, &arms, &legs, &faces})
    for (const auto& n : *list) k += n + ",";
  return k;
}

// Looks at direct children only and sorts them by the prefixes that build_part() writes. Children
// with other names are ignored.
RobotPartNames robot_part_names(const GameObject& root) {
  RobotPartNames out;
  for (const GameObject* child : root.children()) {
    const std::string& n = child->name;
    auto starts = [&](const char* prefix) { return n.rfind(prefix, 0) == 0; };
    if (starts("HEAD_")) out.heads.push_back(n);
    else if (starts("BODY_")) out.bodies.push_back(n);
    else if (starts("ARMS_")) out.arms.push_back(n);
    else if (starts("LEGS_")) out.legs.push_back(n);
    else if (starts("FACE_")) out.faces.push_back(n);
  }
  return out;
}

AnimationClip expand_robot_clip(const RobotClipSpec& spec, const RobotPartNames& parts) {
  AnimationClip clip;
  clip.name = spec.name;
  clip.length = spec.length;
  clip.loop = spec.loop;
  clip.events = spec.events;
  // Without keys the clip keeps its name, length and events but gets no tracks.
  if (spec.keys.empty()) return clip;
  std::vector<float> times;
  for (const auto& k : spec.keys) times.push_back(k.time);

  auto object_tracks = [&](const std::string& path, Vec3 rest, bool upper, bool head) {
    AnimationTrack pos = make_track(path, TrackProperty::LocalPosition);
    AnimationTrack rot = make_track(path, TrackProperty::LocalRotation);
    std::vector<Quat> rotations;
    for (const auto& k : spec.keys) {
      Frame f = place(k.pose, rest, upper, head);
      pos.keys.push_back({k.time, f.position});
      rotations.push_back(f.rotation);
    }
    add_rotation_keys(rot, rotations, times, nullptr);
    clip.tracks.push_back(std::move(pos));
    clip.tracks.push_back(std::move(rot));
  };
  auto limb_track = [&](const std::string& path, auto pick, float side) {
    AnimationTrack rot = make_track(path, TrackProperty::LocalRotation);
    for (const auto& k : spec.keys) rot.keys.push_back({k.time, limb_euler(pick(k.pose), side)});
    clip.tracks.push_back(std::move(rot));
  };

  if (spec.mask & kMaskTorso) {
    // The rest positions repeat those set in build_part(). If they differ, playing a clip shifts
    // the parts out of place.
    for (const auto& n : parts.legs) object_tracks(n, Vec3(0.0f), false, false);
    for (const auto& n : parts.bodies) object_tracks(n, robot_rig::kHip, true, false);
    for (const auto& n : parts.arms) object_tracks(n, robot_rig::kShoulders, true, false);
    for (const auto& n : parts.heads) object_tracks(n, robot_rig::kNeck, true, true);
    for (const auto& n : parts.faces) object_tracks(n, robot_rig::kNeck, true, true);
  }
  if (spec.mask & kMaskArms)
    for (const auto& n : parts.arms) {
      limb_track(n + "/L", [](const RobotPose& p) { return p.arm_l; }, -1.0f);
      limb_track(n + "/R", [](const RobotPose& p) { return p.arm_r; }, 1.0f);
    }
  if (spec.mask & kMaskLegs)
    for (const auto& n : parts.legs) {
      limb_track(n + "/L", [](const RobotPose& p) { return p.leg_l; }, -1.0f);
      limb_track(n + "/R", [](const RobotPose& p) { return p.leg_r; }, 1.0f);
    }
  if (spec.mask & kMaskWings)
    for (const auto& n : parts.bodies)
      for (const char* style : {"/WINGS_A", "/WINGS_B"})
        for (float side : {-1.0f, 1.0f}) {
          // Gives paths such as "BODY_A/WINGS_A/L". A wings value of 30 turns the right half by
          // (0, -9, 30) and the left by (0, 9, -30). Both styles get tracks, so either can be
          // shown while the clip plays.
          AnimationTrack rot = make_track(n + style + (side < 0 ? "/L" : "/R"), TrackProperty::LocalRotation);
          for (const auto& k : spec.keys) rot.keys.push_back({k.time, {0.0f, side * -0.3f * k.pose.wings, side * k.pose.wings}});
          clip.tracks.push_back(std::move(rot));
        }
  return clip;
}

}  // namespace mf::art
