// The clips of the unit models: every key is a pose of a joint the model really has, taken from
// the joint's rest place, so one recipe animates all nineteen kinds at their own sizes.
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "art/unit_models.h"
#include "art/units.h"

namespace mf::art {
namespace {

// A joint's place in the unposed model, with angles in degrees; `present` stays false when the
// model has no such part.
struct Rest {
  bool present = false;
  Vec3 position{0.0f};
  Vec3 euler{0.0f};
};

// Maps 350 to -10, so a small tilt backwards remains a small number when offsets are added to it;
// 180 stays as it is.
float signed_degrees(float a) { return a > 180.0f ? a - 360.0f : a; }

Rest rest_of(const Model& model, const char* path) {
  Rest r;
  const int i = find_part(model, path);
  if (i < 0) return r;
  const ModelPart& p = model.parts[static_cast<std::size_t>(i)];
  const Vec3 e = euler_from_quat(p.rotation);
  r = {true, p.position, {signed_degrees(e.x), signed_degrees(e.y), signed_degrees(e.z)}};
  return r;
}

// A clip under construction: adds a track only for joints the model has.
class ClipMaker {
 public:
  // Keeps a reference to the model, which therefore has to outlive the maker.
  ClipMaker(const Model& model, std::string name, float length, bool loop) : model_(model) {
    clip_.name = std::move(name);
    clip_.length = length;
    clip_.loop = loop;
  }
  // Keys as (fraction of the clip, offset from the rest value).
  void position(const char* path, std::vector<std::pair<float, Vec3>> keys) { add(path, TrackProperty::LocalPosition, keys); }
  void rotation(const char* path, std::vector<std::pair<float, Vec3>> keys) { add(path, TrackProperty::LocalRotation, keys); }
  // Unlike the other two, these keys are factors and not offsets: Vec3(1) means unchanged.
  void scale(const char* path, std::vector<std::pair<float, Vec3>> keys) { add(path, TrackProperty::LocalScale, keys); }
  // The fraction is turned into seconds here, so events move with the clip's length: 0.15 of a 1.2
  // s clip fires at 0.18 s.
  void event(float fraction, std::string operation) { clip_.events.push_back({fraction * clip_.length, std::move(operation)}); }
  // Moves the clip out, so it has to be the last call on a maker.
  AnimationClip take() { return std::move(clip_); }

 private:
  // A joint the model lacks is skipped without an error, which lets a recipe name wings and tails
  // for every kind. Offsets are added to the rest angles axis by axis: a rest x of 10 with an
  // offset of -140 gives -130.
  void add(const char* path, TrackProperty property, const std::vector<std::pair<float, Vec3>>& keys) {
    const Rest rest = rest_of(model_, path);
    if (!rest.present) return;
    AnimationTrack t;
    t.path = path;
    t.property = property;
    t.interpolation = Interpolation::Smooth;
    // Scale starts from 1, because Rest carries no scale of its own.
    const Vec3 base = property == TrackProperty::LocalPosition ? rest.position
                      : property == TrackProperty::LocalRotation ? rest.euler
                                                                 : Vec3(1.0f);
    for (const auto& [fraction, offset] : keys) {
      const Vec3 value = property == TrackProperty::LocalScale ? base * offset : base + offset;
      t.keys.push_back({fraction * clip_.length, value});
    }
    clip_.tracks.push_back(std::move(t));
  }
  const Model& model_;
  AnimationClip clip_;
};

using Keys = std::vector<std::pair<float, Vec3>>;

// Heights are fractions of the unit's height `h`: 0.035 on a unit 2 tall lifts it by 0.07.
Keys up(float h, std::vector<std::pair<float, float>> heights) {
  Keys k;
  for (auto [t, y] : heights) k.push_back({t, {0, y * h, 0}});
  return k;
}

// Every track begins and ends on the same value, so the loop has no jump. Left and right joints
// use opposite signs to move as mirror images.
AnimationClip idle(const Model& m, float h, bool archer) {
  ClipMaker c(m, "idle", 1.4f, true);
  c.position(joint::kBody, up(h, {{0, 0}, {0.5f, 0.035f}, {1, 0}}));
  c.scale(joint::kBody, {{0, Vec3(1)}, {0.5f, {0.97f, 1.04f, 0.97f}}, {1, Vec3(1)}});
  const float sway = archer ? 4.0f : 10.0f;
  c.rotation(joint::kArmL, {{0, {0, 0, 0}}, {0.5f, {0, 0, -sway}}, {1, {0, 0, 0}}});
  c.rotation(joint::kArmR, {{0, {0, 0, 0}}, {0.5f, {0, 0, sway}}, {1, {0, 0, 0}}});
  c.rotation(joint::kTail, {{0, {0, -15, 0}}, {0.5f, {0, 15, 0}}, {1, {0, -15, 0}}});
  c.rotation(joint::kWingL, {{0, {0, 0, 0}}, {0.5f, {0, 20, 0}}, {1, {0, 0, 0}}});
  c.rotation(joint::kWingR, {{0, {0, 0, 0}}, {0.5f, {0, -20, 0}}, {1, {0, 0, 0}}});
  return c.take();
}

// The legs swing in opposition over one cycle, while the body rises twice, at 0.25 and 0.75, as
// each leg passes the middle.
AnimationClip run(const Model& m, float h, bool archer) {
  ClipMaker c(m, "run", 0.5f, true);
  const float stride = 38.0f;
  c.rotation(joint::kLegL, {{0, {stride, 0, 0}}, {0.5f, {-stride, 0, 0}}, {1, {stride, 0, 0}}});
  c.rotation(joint::kLegR, {{0, {-stride, 0, 0}}, {0.5f, {stride, 0, 0}}, {1, {-stride, 0, 0}}});
  c.position(joint::kBody, up(h, {{0, 0}, {0.25f, 0.07f}, {0.5f, 0}, {0.75f, 0.07f}, {1, 0}}));
  // The forward lean of 12 is in every key, so it holds steady while the y angle swings from side
  // to side.
  c.rotation(joint::kBody, {{0, {12, -6, 0}}, {0.5f, {12, 6, 0}}, {1, {12, -6, 0}}});
  // Archers get no arm tracks in this clip.
  if (!archer) {
    c.rotation(joint::kArmL, {{0, {-40, 0, 0}}, {0.5f, {40, 0, 0}}, {1, {-40, 0, 0}}});
    c.rotation(joint::kArmR, {{0, {40, 0, 0}}, {0.5f, {-40, 0, 0}}, {1, {40, 0, 0}}});
  }
  c.rotation(joint::kWingL, {{0, {0, 0, 0}}, {0.25f, {0, 35, -20}}, {0.5f, {0, 0, 0}}, {0.75f, {0, 35, -20}}, {1, {0, 0, 0}}});
  c.rotation(joint::kWingR, {{0, {0, 0, 0}}, {0.25f, {0, -35, 20}}, {0.5f, {0, 0, 0}}, {0.75f, {0, -35, 20}}, {1, {0, 0, 0}}});
  c.rotation(joint::kTail, {{0, {0, -25, 0}}, {0.5f, {0, 25, 0}}, {1, {0, -25, 0}}});
  return c.take();
}

// The caller sets the length and the keys are fractions, so the blow lands at half of it: 0.5 s
// into a 1 s clip. The clip begins and ends at rest and can repeat without a break.
AnimationClip monster_hit(const Model& m, float h, float length) {
  ClipMaker c(m, "hit", length, true);
  // Wind up leaning back, then throw the whole body into the blow.
  c.rotation(joint::kBody, {{0, {0, 0, 0}}, {0.35f, {-18, 0, 0}}, {0.5f, {28, 0, 0}}, {0.7f, {8, 0, 0}}, {1, {0, 0, 0}}});
  // Offsets in position are lengths and so are scaled by `h`; angles and scale factors suit a unit
  // of any size as they are.
  c.position(joint::kBody, {{0, Vec3(0)}, {0.35f, {0, 0.02f * h, -0.08f * h}}, {0.5f, {0, 0, 0.2f * h}}, {1, Vec3(0)}});
  // The arms rise through 35 % of the clip and swing 160 degrees down in the next 15 %, which
  // gives the strike its snap.
  c.rotation(joint::kArmL, {{0, {0, 0, 0}}, {0.35f, {-140, 0, 0}}, {0.5f, {20, 0, 0}}, {1, {0, 0, 0}}});
  c.rotation(joint::kArmR, {{0, {0, 0, 0}}, {0.35f, {-140, 0, 0}}, {0.5f, {20, 0, 0}}, {1, {0, 0, 0}}});
  c.scale(joint::kBody, {{0, Vec3(1)}, {0.35f, {1.06f, 0.94f, 1.06f}}, {0.5f, {0.94f, 1.08f, 0.94f}}, {1, Vec3(1)}});
  c.rotation(joint::kTail, {{0, {0, 0, 0}}, {0.5f, {-30, 0, 0}}, {1, {0, 0, 0}}});
  c.rotation(joint::kWingL, {{0, {0, 0, 0}}, {0.35f, {0, 40, -30}}, {0.5f, {0, -10, 10}}, {1, {0, 0, 0}}});
  c.rotation(joint::kWingR, {{0, {0, 0, 0}}, {0.35f, {0, -40, 30}}, {0.5f, {0, 10, -10}}, {1, {0, 0, 0}}});
  return c.take();
}

// The string arm is furthest back at 0.55 and has sprung forward by 0.62; the release events at
// 0.6 fall inside that short move. Changing those keys means moving the events as well.
AnimationClip warrior_hit(const Model& m, float h, float length) {
  ClipMaker c(m, "hit", length, true);
  // Nock at 15 %, draw the string back until 60 %, loose with a small recoil.
  c.position(joint::kArmR, {{0, Vec3(0)}, {0.15f, Vec3(0)}, {0.55f, {0, 0.01f * h, -0.14f * h}}, {0.62f, {0, 0, 0.02f * h}}, {1, Vec3(0)}});
  c.rotation(joint::kArmR, {{0, {0, 0, 0}}, {0.15f, {-5, 0, 0}}, {0.55f, {10, 10, 0}}, {0.62f, {-10, -5, 0}}, {1, {0, 0, 0}}});
  c.rotation(joint::kBody, {{0, {0, 0, 0}}, {0.55f, {-4, 8, 0}}, {0.62f, {-10, 0, 0}}, {0.8f, {0, 0, 0}}, {1, {0, 0, 0}}});
  c.rotation(joint::kArmL, {{0, {0, 0, 0}}, {0.55f, {-4, 0, 0}}, {0.62f, {-14, 0, 0}}, {0.8f, {0, 0, 0}}, {1, {0, 0, 0}}});
  c.event(0.15f, "active_arrow");
  // Shares its time with the sound event below, so the shot and its sound belong to the same
  // moment of the clip.
  c.event(0.6f, "fight_arrow");
  c.event(0.6f, "Play_Sound_VFX");
  return c.take();
}

// The only clip here that does not loop: its last keys are the lying pose and not the rest pose.
// Its length is fixed at 0.9 s and does not follow the rate of fire.
AnimationClip die(const Model& m, float h) {
  ClipMaker c(m, "die", 0.9f, false);
  // A little hop, then a topple onto the back; the body goes limp.
  c.position(joint::kModel, {{0, Vec3(0)}, {0.2f, {0, 0.18f * h, 0}}, {0.65f, {0, -0.05f * h, 0}}, {1, {0, -0.08f * h, 0}}});
  // Falls to -88, bounces back to -80 and settles at -86, so the body seems to hit the ground and
  // not just stop.
  c.rotation(joint::kModel, {{0, {0, 0, 0}}, {0.2f, {-10, 0, 0}}, {0.7f, {-88, 0, 10}}, {0.85f, {-80, 0, 10}}, {1, {-86, 0, 10}}});
  c.rotation(joint::kArmL, {{0, {0, 0, 0}}, {0.6f, {0, 0, -60}}, {1, {0, 0, -70}}});
  c.rotation(joint::kArmR, {{0, {0, 0, 0}}, {0.6f, {0, 0, 60}}, {1, {0, 0, 70}}});
  c.rotation(joint::kLegL, {{0, {0, 0, 0}}, {1, {-30, 0, -10}}});
  c.rotation(joint::kLegR, {{0, {0, 0, 0}}, {1, {-20, 0, 10}}});
  return c.take();
}

// The jump and the full turn share the span from 0.15 to 0.75, so the unit spins only while it is
// off the ground.
AnimationClip win(const Model& m, float h, bool archer) {
  ClipMaker c(m, "win", 0.8f, true);
  c.position(joint::kModel, up(h, {{0, 0}, {0.15f, 0}, {0.45f, 0.45f}, {0.75f, 0}, {1, 0}}));
  // Widest and flattest at 0.75, the moment of landing, then eased back to the crouch the loop
  // starts from.
  c.scale(joint::kBody, {{0, {1.08f, 0.9f, 1.08f}}, {0.2f, {0.95f, 1.08f, 0.95f}}, {0.45f, Vec3(1)}, {0.75f, {1.1f, 0.88f, 1.1f}}, {1, {1.08f, 0.9f, 1.08f}}});
  // Ends on 360 and not 0: both look the same, so the loop closes, but a last key of 0 would
  // unwind the turn.
  c.rotation(joint::kModel, {{0, {0, 0, 0}}, {0.15f, {0, 0, 0}}, {0.75f, {0, 360, 0}}, {1, {0, 360, 0}}});
  // Arms swing between half of this angle and all of it: 75 to 150 for monsters, 30 to 60 for
  // archers.
  const float cheer = archer ? 60.0f : 150.0f;
  c.rotation(joint::kArmL, {{0, {0, 0, -cheer * 0.5f}}, {0.45f, {0, 0, -cheer}}, {1, {0, 0, -cheer * 0.5f}}});
  c.rotation(joint::kArmR, {{0, {0, 0, cheer * 0.5f}}, {0.45f, {0, 0, cheer}}, {1, {0, 0, cheer * 0.5f}}});
  c.rotation(joint::kLegL, {{0, {0, 0, 0}}, {0.45f, {-25, 0, 0}}, {0.75f, {0, 0, 0}}});
  c.rotation(joint::kLegR, {{0, {0, 0, 0}}, {0.45f, {-25, 0, 0}}, {0.75f, {0, 0, 0}}});
  c.rotation(joint::kWingL, {{0, {0, 0, 0}}, {0.45f, {0, 50, -30}}, {1, {0, 0, 0}}});
  c.rotation(joint::kWingR, {{0, {0, 0, 0}}, {0.45f, {0, -50, 30}}, {1, {0, 0, 0}}});
  return c.take();
}

void add_state(AnimatorLayer& layer, std::string name, AnimationClip clip) {
  AnimatorState state;
  state.name = std::move(name);
  state.clip = std::move(clip);
  layer.states.push_back(std::move(state));
}

// The state names are the keys by which a clip is found, and `default_state` must equal one of
// them. Of the five clips only the hit depends on `hit_length`.
std::shared_ptr<const AnimatorController> controller(const Model& m, float h, bool archer, float hit_length) {
  auto ctrl = std::make_shared<AnimatorController>();
  AnimatorLayer base;
  base.name = "Base";
  base.default_state = "idle";
  add_state(base, "idle", idle(m, h, archer));
  add_state(base, "run", run(m, h, archer));
  add_state(base, "hit", archer ? warrior_hit(m, h, hit_length) : monster_hit(m, h, hit_length));
  add_state(base, "die", die(m, h));
  add_state(base, "win", win(m, h, archer));
  ctrl->layers.push_back(std::move(base));
  return ctrl;
}

// A controller is read-only once built, so every unit of a kind and rate of fire shares one: a
// scene load then builds no clips.
using ControllerCache = std::map<std::pair<int, float>, std::shared_ptr<const AnimatorController>>;

// Runs `build` only for a pair not seen before. The length is compared as an exact float, so each
// slightly different value adds an entry, and entries are not removed.
template <class Build>
std::shared_ptr<const AnimatorController> cached(ControllerCache& cache, int kind, float hit_length, Build build) {
  auto [it, fresh] = cache.try_emplace({kind, hit_length});
  if (fresh) it->second = build();
  return it->second;
}

}  // namespace

// Kind and length are limited before the lookup, so kinds 0 and 1 share one entry. The floor of
// 0.05 s keeps the hit clip's keys from collapsing onto one moment.
std::shared_ptr<const AnimatorController> monster_controller(int kind, float hit_length) {
  static ControllerCache cache;
  kind = std::clamp(kind, 1, kMonsterKinds);
  hit_length = std::max(hit_length, 0.05f);
  return cached(cache, kind, hit_length,
                [&] { return controller(monster_model(kind), monster_height(kind), false, hit_length); });
}

std::shared_ptr<const AnimatorController> warrior_controller(int kind, float hit_length) {
  // Separate from the monsters' cache because the key holds only a number and a length: monster 1
  // and warrior 1 at the same rate would otherwise collide.
  static ControllerCache cache;
  kind = std::clamp(kind, 1, kWarriorKinds);
  hit_length = std::max(hit_length, 0.05f);
  return cached(cache, kind, hit_length,
                [&] { return controller(warrior_model(kind), warrior_height(kind), true, hit_length); });
}

}  // namespace mf::art
