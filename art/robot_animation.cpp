/*
 * Builds the layered state machine that animates a showroom robot and hands out one shared copy
 * for each set of part names. robot_controller reads the names from the robot, looks them up in
 * its cache and calls build on a miss; build lists the parameters, then adds the body layer and
 * the arm layers. Each layer pairs states, whose clips are robot_clips specs expanded for the
 * robot's own parts, with transitions that refer to states by string. Transitions test the
 * parameters, while a state that no transition leads into has to be started by the code driving
 * the animator.
 */
#include "art/robot_animation.h"

#include <map>
#include <string>
#include <vector>

#include "art/robot_clips.h"
#include "art/robot_pose.h"

namespace mf::art {

namespace {

using Mode = ConditionMode;
using Type = AnimatorParameterType;

constexpr float kBlend = 0.2f;
// The position of a letter is the value the "robot" parameter takes for that family: 2 selects H.
// robot_clips::base looks letters up in its own "ABHLSW", so both lists must keep the same order.
const std::vector<std::string> kFamilyLetters = {"A", "B", "H", "L", "S", "W"};

// Locomotion states and idle variations: they share the ways into flying, falling and jumping.
const std::vector<std::string> kGroundStates = {"idle", "walk", "run", "strafe", "turn", "idle1", "idle2",
                                                "idle3", "idle4", "idle5", "idle6", "idle7"};

AnimatorLayer make_layer(std::string name, float weight, std::string default_state) {
  AnimatorLayer l;
  l.name = std::move(name);
  l.weight = weight;
  l.default_state = std::move(default_state);
  return l;
}

AnimatorParameter parameter(std::string name, AnimatorParameterType type, float default_value = 0) {
  AnimatorParameter p;
  p.name = std::move(name);
  p.type = type;
  p.default_value = default_value;
  return p;
}

// The state takes its name from the spec, and transitions find states by that name, so a clip
// function must pass on the name it was asked for unchanged.
AnimatorState state(const RobotClipSpec& spec, const RobotPartNames& parts) {
  AnimatorState s;
  s.name = spec.name;
  s.clip = expand_robot_clip(spec, parts);
  return s;
}

AnimatorTransition when(std::string from, std::string to, std::vector<TransitionCondition> conditions,
                        float duration = kBlend) {
  AnimatorTransition t;
  t.from = std::move(from);
  t.to = std::move(to);
  t.conditions = std::move(conditions);
  t.duration = duration;
  return t;
}

// Has no conditions, so the exit time alone ends the state, whatever the parameters say.
AnimatorTransition at_end(std::string from, std::string to, float duration = kBlend) {
  AnimatorTransition t;
  t.from = std::move(from);
  t.to = std::move(to);
  t.exit_time = 1.0f;
  t.duration = duration;
  return t;
}

// "Is moving" in either controller's terms: the panel's "speed" or the player's "walk".
void add_start_moving(AnimatorLayer& layer, const std::string& from) {
  // The conditions inside one transition must all hold, so alternatives need a transition each.
  // Both signs are tested because moving backwards gives negative values: a speed of -5 passes the
  // second test only.
  layer.transitions.push_back(when(from, "walk", {{"speed", Mode::Greater, 1}}));
  layer.transitions.push_back(when(from, "walk", {{"speed", Mode::Less, -1}}));
  layer.transitions.push_back(when(from, "walk", {{"walk", Mode::Greater, 0.1f}}));
  layer.transitions.push_back(when(from, "walk", {{"walk", Mode::Less, -0.1f}}));
}

// The exact counterpart of add_start_moving: all four must hold together, so a robot driven
// through "walk" alone is not sent back to idle because its "speed" stays 0.
const std::vector<TransitionCondition> kStill = {{"speed", Mode::Less, 1},
                                                 {"speed", Mode::Greater, -1},
                                                 {"walk", Mode::Less, 0.1f},
                                                 {"walk", Mode::Greater, -0.1f}};

AnimatorLayer body_layer(const RobotPartNames& parts) {
  AnimatorLayer layer = make_layer("Base", 1, "idle");
  std::vector<std::string> names = kGroundStates;
  // Many of these, such as the deaths, the held poses and the states starting with a digit, get no
  // transition of their own below. Once started they stay until code plays something else or low
  // energy sends them to "powerdown".
  for (const char* n : {"fly", "fall", "jump", "runjumpIN", "hitforward", "hitbackwards", "flyhitforward",
                        "flyhitbackwards", "multihit", "electrocuted", "flinch", "special1", "special2", "grab",
                        "dieforward", "diebackwards", "powerdown", "0flyA", "0flyB", "0groundA", "0groundB",
                        "0groundC", "0groundD", "1ground", "2fly", "2groundA", "2groundB", "2groundC"})
    names.push_back(n);
  for (const auto& letter : kFamilyLetters) {
    names.push_back("special1_" + letter);
    names.push_back("special2_" + letter);
  }
  // The zero padding matters: base recognises these names only when they are nine characters long,
  // as in "TR_pose07".
  for (int i = 1; i <= 24; ++i) names.push_back("TR_pose" + std::string(i < 10 ? "0" : "") + std::to_string(i));
  for (const auto& n : names) layer.states.push_back(state(robot_clips::base(n), parts));

  // Refers to the vector itself, not to an element, so it stays valid while add_start_moving
  // appends to the same vector.
  auto& t = layer.transitions;
  t.push_back(when(std::string(kAnyState), "powerdown", {{"energy", Mode::Less, 1}}, 0.3f));
  t.push_back(when("powerdown", "idle", {{"energy", Mode::Greater, 1}}, 0.4f));
  for (const auto& from : kGroundStates) {
    t.push_back(when(from, "fly", {{"fly", Mode::IsTrue}}, 0.35f));
    t.push_back(when(from, "fall", {{"grounded", Mode::IsFalse}}));
    t.push_back(when(from, "jump", {{"jump", Mode::IsTrue}}, 0.1f));
  }
  t.push_back(when("fly", "idle", {{"fly", Mode::IsFalse}}, 0.5f));
  t.push_back(when("fall", "idle", {{"grounded", Mode::IsTrue}}, 0.15f));
  t.push_back(when("idle", "flinch", {{"hit", Mode::IsTrue}}, 0.05f));
  t.push_back(when("flinch", "idle", {{"hit", Mode::IsFalse}}));
  for (int i = 1; i <= 7; ++i) {
    std::string idle = "idle" + std::to_string(i);
    // Three ways lead back: "idle" set to 0, movement, or the end of the clip. If the parameter
    // still holds 3 when idle3 ends, this transition matches again and the variation repeats.
    t.push_back(when("idle", idle, {{"idle", Mode::Equals, static_cast<float>(i)}}, 0.3f));
    t.push_back(when(idle, "idle", {{"idle", Mode::Equals, 0}}));
    add_start_moving(layer, idle);
    t.push_back(at_end(idle, "idle", 0.3f));
  }
  add_start_moving(layer, "idle");
  t.push_back(when("idle", "strafe", {{"strafe", Mode::Greater, 0.5f}}));
  t.push_back(when("idle", "strafe", {{"strafe", Mode::Less, -0.5f}}));
  t.push_back(when("idle", "turn", {{"turn", Mode::Greater, 0.5f}}));
  t.push_back(when("idle", "turn", {{"turn", Mode::Less, -0.5f}}));
  t.push_back(when("strafe", "idle", {{"strafe", Mode::Less, 0.5f}, {"strafe", Mode::Greater, -0.5f}}));
  add_start_moving(layer, "turn");
  t.push_back(when("turn", "idle", {{"turn", Mode::Less, 0.5f}, {"turn", Mode::Greater, -0.5f}}));
  t.push_back(when("walk", "run", {{"speed", Mode::Greater, 30}}));
  t.push_back(when("walk", "run", {{"speed", Mode::Less, -30}}));
  t.push_back(when("walk", "run", {{"run", Mode::Greater, 8}}));
  t.push_back(when("walk", "idle", kStill));
  t.push_back(when("run", "idle", kStill));
  // Both controllers' values must be low before a run drops to a walk. With "speed" at 12 and
  // "run" at 9 the robot keeps running; once "run" falls to 7 it walks.
  t.push_back(when("run", "walk", {{"speed", Mode::Less, 30}, {"speed", Mode::Greater, -30}, {"run", Mode::Less, 8}}));
  // Hits in flight also end in "idle"; if "fly" is still true, the ground transition above takes
  // the robot straight back to "fly".
  for (const char* one_shot : {"jump", "runjumpIN", "hitforward", "hitbackwards", "flyhitforward", "flyhitbackwards",
                               "multihit", "electrocuted", "grab"})
    t.push_back(at_end(one_shot, "idle"));
  for (std::size_t f = 0; f < kFamilyLetters.size(); ++f)
    for (const char* special : {"special1", "special2"}) {
      std::string move = std::string(special) + "_" + kFamilyLetters[f];
      // "special1" and "special2" are only junctions with a very short empty clip. Code starts one
      // of them and "robot" picks the family's move: "special2" with 5 goes on to "special2_W".
      t.push_back(when(special, move, {{"robot", Mode::Equals, static_cast<float>(f)}}, 0.1f));
      t.push_back(at_end(move, "idle", 0.3f));
    }
  return layer;
}

// Builds a layer that rests in `hold`. A pose with a flag is entered and left by that flag; a pose
// with an empty flag, like each body move, has no way in here and falls back to `hold` when its
// clip ends.
AnimatorLayer arms_layer(std::string name, std::string hold, std::vector<std::pair<std::string, std::string>> poses,
                         std::vector<std::string> body_moves, const RobotPartNames& parts) {
  AnimatorLayer layer = make_layer(std::move(name), 0, hold);
  layer.states.push_back(state(robot_clips::arms(hold), parts));
  for (auto& [pose, flag] : poses) {
    layer.states.push_back(state(robot_clips::arms(pose), parts));
    if (!flag.empty()) {
      layer.transitions.push_back(when(hold, pose, {{flag, Mode::IsTrue}}, 0.1f));
      layer.transitions.push_back(when(pose, hold, {{flag, Mode::IsFalse}}, 0.15f));
    } else {
      layer.transitions.push_back(at_end(pose, hold, 0.1f));
    }
  }
  for (const auto& move : body_moves) {
    layer.states.push_back(state(robot_clips::base(move), parts));
    layer.transitions.push_back(at_end(move, hold));
  }
  return layer;
}

std::shared_ptr<const AnimatorController> build(const RobotPartNames& parts) {
  auto c = std::make_shared<AnimatorController>();
  for (const char* f : {"speed", "turn", "strafe", "walk", "run"}) c->parameters.push_back(parameter(f, Type::Float));
  // Starts at 100 because the any-state transition to "powerdown" fires below 1; a default of 0
  // would switch off a new robot at once. "grounded" starts true for a like reason, or it would
  // begin by falling.
  c->parameters.push_back(parameter("energy", Type::Float, 100));
  for (const char* i : {"idle", "robot", "weapon"}) c->parameters.push_back(parameter(i, Type::Int));
  for (const char* b : {"fly", "lookaway", "gun", "fire", "shot", "hit", "IsWalking"})
    c->parameters.push_back(parameter(b, Type::Bool));
  c->parameters.push_back(parameter("grounded", Type::Bool, 1));
  c->parameters.push_back(parameter("jump", Type::Trigger));

  c->layers.push_back(body_layer(parts));
  c->layers.push_back(arms_layer("WeaponA", "holdA", {{"gunA", "gun"}}, {"hitforward", "hitbackwards"}, parts));
  c->layers.push_back(arms_layer("WeaponB", "holdB", {{"fireB", "fire"}, {"shotB", "shot"}},
                                 {"grab", "hitforward", "hitbackwards", "flyhitforward", "flyhitbackwards", "multihit",
                                  "electrocuted", "jump", "runjumpIN"},
                                 parts));
  c->layers.push_back(arms_layer("Shots", "none", {{"shot", ""}, {"fire", ""}}, {}, parts));
  c->layers.push_back(arms_layer("Shotgun", "none", {{"shotgun", ""}}, {}, parts));
  return c;
}

}  // namespace

std::shared_ptr<const AnimatorController> robot_controller(const GameObject& root) {
  static std::map<std::string, std::shared_ptr<const AnimatorController>> cache;
  RobotPartNames parts = robot_part_names(root);
  // A reference into a std::map stays valid as entries are added, so filling the slot also fills
  // the cache. Clips are bound to part names, which is why robots with different names can't share
  // an entry.
  auto& slot = cache[parts.key()];
  if (!slot) slot = build(parts);
  return slot;
}

}  // namespace mf::art
