// The ten monster kinds: round, bright creatures that get bigger, spikier and grander with
// every merge. Each kind is a Look (body, limbs, colours) plus the decorations that make its
// silhouette its own.
#include <cmath>
#include <functional>

#include "art/palette.h"
#include "art/rig.h"
#include "art/unit_models.h"

namespace mf::art {
namespace {

using palette::rgb;

// Lengths are in design units, for a creature about one unit tall; the height given to build()
// sets the final size. Defaults serve every kind that does not override them. The callbacks are
// handed the Look as an argument and must not capture the local one they are defined beside, which
// is gone once its function returns.
struct Look {
  Vec4 skin{1.0f};
  Vec4 belly{1.0f};
  Vec4 accent{1.0f};
  float hip = 0.22f;            // leg length: the body's joint above the ground
  Vec3 body_centre{0, 0.3f, 0}; // relative to the hip
  // With the default hip and centre the body spans from 0.2 to 0.84 above the ground.
  Vec3 body_radii{0.34f, 0.32f, 0.3f};
  float leg_radius = 0.09f;
  // Distance of each leg from the middle, so the feet are twice this apart.
  float leg_spread = 0.16f;
  bool arms = true;
  // Drop from the shoulder to the hand; the sideways reach is a fraction of it.
  float arm_length = 0.24f;
  float arm_radius = 0.07f;
  Vec3 shoulder{0.32f, 0.3f, 0.04f};  // right shoulder, relative to the hip (mirrored for the left)
  bool fists = false;                 // big round hands (brutes)
  bool claws = false;
  // Measured from the hip like body_centre. The mouth is placed and sized from these values too,
  // so moving the eyes moves it along.
  float eye_y = 0.42f, eye_z = 0.26f, eye_spread = 0.2f, eye_radius = 0.075f;
  bool angry = false;
  bool mouth = true;
  // Has an effect only together with `mouth`.
  int teeth = 0;
  std::function<void(MeshBuilder&, const Look&)> decorate;  // in the body's frame
  std::function<void(MeshBuilder&, const Look&)> tail;      // in the tail joint's frame
  // Relative to the hip; the face looks along +z, so a negative z is behind.
  Vec3 tail_at{0, 0.2f, -0.28f};
  // Called once with side -1 (left) and once with +1 (right); it has to mirror its own x
  // coordinates.
  std::function<void(MeshBuilder&, const Look&, float side)> wing;  // in a wing joint's frame
  Vec3 wing_at{0.22f, 0.42f, -0.16f};
};

// Draws everything that belongs to the Body part in one frame, with its origin at the hip.
void draw_body(MeshBuilder& b, const Look& l) {
  b.color(l.skin).sphere(l.body_centre, l.body_radii, 2, true);
  // The belly patch sits on the front, slightly flattened.
  b.color(l.belly).sphere(l.body_centre + Vec3(0, -l.body_radii.y * 0.22f, l.body_radii.z * 0.42f),
                          Vec3(l.body_radii.x * 0.66f, l.body_radii.y * 0.62f, l.body_radii.z * 0.62f), 2, true);
  parts::eyes(b, l.eye_y, l.eye_z, l.eye_spread, l.eye_radius, l.angry);
  if (l.mouth) {
    // Two eye radii below the eyes: by default 0.42 - 0.15 = 0.27.
    const float y = l.eye_y - l.eye_radius * 2.0f;
    b.color(palette::kMouth).sphere({0, y, l.eye_z + 0.01f}, {l.eye_spread * 0.45f, l.eye_radius * 0.55f, 0.04f}, 1, true);
    if (l.teeth > 0) parts::teeth(b, y + l.eye_radius * 0.2f, l.eye_z + 0.04f, l.eye_spread * 0.7f, l.teeth);
  }
  // Calling an empty std::function throws, so each optional callback is tested before use.
  if (l.decorate) l.decorate(b, l);
}

// Body comes first because arms, tail and wings need its index as their parent and are placed from
// the hip. Legs take the parent value -1, as the body does, and are placed from the ground. The
// part lambdas capture by value and so hold their own copy of the Look, independent of the
// caller's.
Model build(const Look& l, float height, ModelDetail detail, ModelMeasure* design) {
  // One material serves all parts; the colours that tell them apart are in the vertices.
  auto material = make_material("monster", palette::kWhite);
  material->set_float("_Glossiness", 0.35f);
  material->set_float("_Rim", 0.3f);
  Rig rig(height, material, detail, design);
  const int body = rig.part("Body", -1, {0, l.hip, 0}, [=](MeshBuilder& b) { draw_body(b, l); });
  // Follows the wider of the two horizontal radii plus 5 percent: 0.42 for the slime gives 0.441.
  rig.shadow_on(body, std::max(l.body_radii.x, l.body_radii.z) * 1.05f);
  for (float side : {-1.0f, 1.0f}) {
    rig.part(side < 0 ? "LegL" : "LegR", -1, {side * l.leg_spread, l.hip, 0}, [=](MeshBuilder& b) {
      // Runs from the ground up to 0.04 above the hip joint. At the default leg spread the body's
      // underside is about 0.018 above the joint, so the leg ends inside it and leaves no gap.
      b.color(palette::darker(l.skin, 0.85f)).cylinder({0, -l.hip, 0}, l.leg_radius, l.leg_radius * 0.9f, l.hip + 0.04f, 8, true);
      // The foot's centre is 0.03 above the ground and its half height 0.055, so its lowest part
      // dips below ground level and it rests on a broad area instead of a point.
      b.color(palette::darker(l.skin, 0.7f)).sphere({0, -l.hip + 0.03f, 0.04f}, {l.leg_radius * 1.25f, 0.055f, l.leg_radius * 1.6f}, 1, true);
      // Three toes that fan out: the outer ones start at half the leg radius from the middle and
      // end at 0.7 of it.
      if (l.claws)
        for (float x : {-0.5f, 0.0f, 0.5f})
          b.color(palette::kHorn).spike({x * l.leg_radius, -l.hip + 0.03f, l.leg_radius * 1.3f},
                                        {x * l.leg_radius * 1.4f, -l.hip + 0.01f, l.leg_radius * 2.2f}, 0.025f, 4);
    });
  }
  if (l.arms) {
    for (float side : {-1.0f, 1.0f}) {
      const Vec3 at{side * l.shoulder.x, l.shoulder.y, l.shoulder.z};
      rig.part(side < 0 ? "ArmL" : "ArmR", body, at, [=](MeshBuilder& b) {
        // A cone with its wide end at the shoulder; the hand's sphere is centred close enough to
        // the tip to hide the point.
        b.color(l.skin).spike({0, 0, 0}, {side * l.arm_length * 0.35f, -l.arm_length, 0.02f}, l.arm_radius, 7);
        const Vec3 hand{side * l.arm_length * 0.38f, -l.arm_length, 0.03f};
        // Hands scale with the arm's thickness: at radius 0.12 a fist is 0.228 in radius, where a
        // plain hand would be 0.138. Fists are also darker and flat-shaded.
        const float r = l.fists ? l.arm_radius * 1.9f : l.arm_radius * 1.15f;
        b.color(l.fists ? palette::darker(l.skin, 0.8f) : l.skin).sphere(hand, Vec3(r), 1, l.fists ? false : true);
        if (l.claws)
          for (float z : {-0.6f, 0.6f})
            b.color(palette::kHorn).spike(hand + Vec3(0, -r * 0.5f, z * r * 0.6f), hand + Vec3(0, -r * 1.6f, z * r * 0.8f + 0.02f),
                                          r * 0.3f, 4);
      });
    }
  }
  if (l.tail) rig.part("Tail", body, l.tail_at, [=](MeshBuilder& b) { l.tail(b, l); });
  if (l.wing)
    for (float side : {-1.0f, 1.0f})
      rig.part(side < 0 ? "WingL" : "WingR", body, {side * l.wing_at.x, l.wing_at.y, l.wing_at.z},
               [=](MeshBuilder& b) { l.wing(b, l, side); });
  return rig.take();
}

// A bat-like wing: a fan of spikes with a membrane stretched between them.
void bat_wing(MeshBuilder& b, Vec4 bone, Vec4 skin, float side, float span) {
  // All tips have negative z, so the wing sweeps backwards from its joint at the origin. Only the
  // first tip, the upper edge, gets a bone; the membrane spans the three tips.
  const Vec3 tips[3] = {{side * span, span * 0.55f, -span * 0.2f},
                        {side * span * 1.05f, span * 0.05f, -span * 0.3f},
                        {side * span * 0.6f, -span * 0.3f, -span * 0.25f}};
  b.color(bone).spike({0, 0, 0}, tips[0], 0.03f, 4);
  b.color(skin);
  // Each triangle is drawn in both windings, so the membrane shows from the front and from behind.
  // It also makes the mirrored left wing, whose winding is reversed, come out the same.
  for (int i = 0; i < 2; ++i) {
    b.triangle({0, 0, 0}, tips[i], tips[i + 1]);
    b.triangle({0, 0, 0}, tips[i + 1], tips[i]);
  }
}

Look slime() {  // 1: a green jelly with a sprout on top
  Look l;
  l.skin = rgb(120, 220, 90), l.belly = rgb(190, 250, 150), l.accent = rgb(60, 160, 60);
  l.hip = 0.08f, l.body_centre = {0, 0.3f, 0}, l.body_radii = {0.42f, 0.34f, 0.38f};
  l.leg_radius = 0.07f, l.leg_spread = 0.2f, l.arms = false;
  l.eye_y = 0.4f, l.eye_z = 0.33f, l.eye_spread = 0.26f, l.eye_radius = 0.09f;
  l.decorate = [](MeshBuilder& b, const Look& l) {
    // The body's top is at 0.3 + 0.34 = 0.64, so a stalk starting at 0.6 is rooted inside it.
    // Making the body flatter means lowering the sprout as well.
    b.color(l.accent).cylinder({0, 0.6f, 0}, 0.025f, 0.02f, 0.18f, 5);
    b.color(rgb(90, 200, 70)).sphere({0.09f, 0.78f, 0}, {0.11f, 0.03f, 0.06f}, 1);
    b.color(rgb(90, 200, 70)).sphere({-0.08f, 0.74f, 0.02f}, {0.09f, 0.025f, 0.05f}, 1);
  };
  return l;
}

Look beetle() {  // 2: a blue bug with antennae and a shiny back
  Look l;
  l.skin = rgb(70, 150, 240), l.belly = rgb(170, 220, 255), l.accent = rgb(30, 70, 160);
  l.hip = 0.16f, l.body_centre = {0, 0.3f, 0}, l.body_radii = {0.36f, 0.32f, 0.34f};
  l.arm_length = 0.18f, l.shoulder = {0.3f, 0.26f, 0.06f};
  l.eye_y = 0.4f, l.eye_z = 0.28f;
  l.decorate = [](MeshBuilder& b, const Look& l) {
    // The shell rises 0.04 above the body and reaches 0.02 past its back, but its front ends at z
    // 0.24, short of the eyes at 0.28, so the face keeps the skin colour.
    b.color(l.accent).sphere({0, 0.4f, -0.06f}, {0.34f, 0.26f, 0.3f}, 2, true);
    b.color(palette::lighter(l.skin, 0.5f)).sphere({0.12f, 0.55f, -0.1f}, {0.07f, 0.04f, 0.09f}, 1, true);
    for (float side : {-1.0f, 1.0f}) {
      b.color(l.accent).spike({side * 0.08f, 0.58f, 0.12f}, {side * 0.2f, 0.86f, 0.2f}, 0.02f, 4);
      // Centred just above the antenna's tip, so the ball covers the point.
      b.color(rgb(255, 220, 80)).sphere({side * 0.2f, 0.87f, 0.2f}, Vec3(0.045f), 1, true);
    }
  };
  return l;
}

Look fox() {  // 3: an orange fox imp with tall ears and a bushy tail
  Look l;
  l.skin = rgb(255, 140, 50), l.belly = rgb(255, 235, 205), l.accent = rgb(120, 60, 30);
  l.hip = 0.2f, l.body_centre = {0, 0.3f, 0}, l.body_radii = {0.32f, 0.32f, 0.3f};
  l.eye_y = 0.4f, l.eye_z = 0.25f, l.eye_spread = 0.19f;
  l.teeth = 2;
  l.decorate = [](MeshBuilder& b, const Look& l) {
    for (float side : {-1.0f, 1.0f}) {
      b.color(l.skin).spike({side * 0.17f, 0.52f, 0}, {side * 0.26f, 0.86f, -0.02f}, 0.1f, 4);
      // The inner ear is a smaller cone set 0.04 further forward, so it shows on the front with
      // the outer ear as a rim around it.
      b.color(l.belly).spike({side * 0.17f, 0.55f, 0.04f}, {side * 0.245f, 0.8f, 0.02f}, 0.055f, 4);
    }
    // The nose fits between the eyes at 0.4 and the mouth, which comes out at 0.25.
    b.color(palette::kPupil).sphere({0, 0.33f, 0.31f}, Vec3(0.035f), 1, true);
  };
  l.tail = [](MeshBuilder& b, const Look& l) {
    b.color(l.skin).sphere({0, 0.12f, -0.16f}, {0.12f, 0.2f, 0.16f}, 1, true);
    b.color(l.belly).sphere({0, 0.3f, -0.22f}, {0.08f, 0.08f, 0.08f}, 1, true);
  };
  return l;
}

Look bat() {  // 4: a purple bat imp with wings and fangs
  Look l;
  l.skin = rgb(160, 90, 230), l.belly = rgb(220, 180, 255), l.accent = rgb(90, 40, 140);
  l.hip = 0.22f, l.body_centre = {0, 0.32f, 0}, l.body_radii = {0.33f, 0.34f, 0.3f};
  l.eye_y = 0.44f, l.eye_z = 0.25f, l.angry = true, l.teeth = 2;
  l.decorate = [](MeshBuilder& b, const Look& l) {
    for (float side : {-1.0f, 1.0f}) {
      b.color(l.skin).spike({side * 0.19f, 0.56f, 0}, {side * 0.34f, 0.82f, -0.05f}, 0.09f, 3);
      b.color(rgb(255, 150, 200)).spike({side * 0.2f, 0.58f, 0.04f}, {side * 0.31f, 0.76f, 0.0f}, 0.045f, 3);
    }
  };
  l.wing = [](MeshBuilder& b, const Look& l, float side) { bat_wing(b, l.accent, palette::darker(l.skin, 0.8f), side, 0.42f); };
  return l;
}

Look lizard() {  // 5: a red lizard with back spikes, claws and a long tail
  Look l;
  l.skin = rgb(235, 70, 60), l.belly = rgb(255, 210, 120), l.accent = rgb(255, 190, 60);
  l.hip = 0.24f, l.body_centre = {0, 0.3f, 0}, l.body_radii = {0.32f, 0.34f, 0.34f};
  l.claws = true, l.angry = true, l.teeth = 4;
  l.eye_y = 0.46f, l.eye_z = 0.26f;
  l.decorate = [](MeshBuilder& b, const Look& l) {
    for (int i = 0; i < 4; ++i) {
      // Angle from straight up, growing towards the back: -0.4 to 1.1 in steps of 0.5. The first
      // spike therefore sits slightly in front of the top and the last low on the back.
      const float a = -0.4f + 0.5f * static_cast<float>(i);
      // An arc of radius 0.3 inside a body of radius 0.34, so the spikes' roots are buried. Each
      // spike then points along the same cosine and sine, straight out from the arc.
      const Vec3 base{0, 0.3f + 0.3f * std::cos(a), -0.3f * std::sin(a) - 0.02f};
      b.color(l.accent).spike(base, base + Vec3(0, 0.14f * std::cos(a), -0.14f * std::sin(a)) * 1.3f, 0.06f, 4);
    }
  };
  l.tail = [](MeshBuilder& b, const Look& l) {
    // The tip falls by as much as the joint sits above the hip (0.12), so the tail ends at hip
    // height, clear of the ground.
    b.color(l.skin).spike({0, 0, 0}, {0, -0.12f, -0.5f}, 0.12f, 7);
    b.color(l.accent).spike({0, 0.05f, -0.2f}, {0, 0.16f, -0.3f}, 0.04f, 4);
  };
  l.tail_at = {0, 0.12f, -0.26f};
  return l;
}

Look turtle() {  // 6: a teal turtle with a studded shell
  Look l;
  l.skin = rgb(80, 210, 190), l.belly = rgb(240, 225, 160), l.accent = rgb(60, 130, 70);
  l.hip = 0.22f, l.body_centre = {0, 0.3f, 0.02f}, l.body_radii = {0.36f, 0.34f, 0.34f};
  l.arm_length = 0.22f, l.eye_y = 0.48f, l.eye_z = 0.27f;
  l.decorate = [](MeshBuilder& b, const Look& l) {
    // Flat shading shows the facets as plates. The shell is wider than the body (0.42 against
    // 0.36) and reaches back to z -0.44, past the body's -0.32.
    b.color(l.accent).sphere({0, 0.36f, -0.14f}, {0.42f, 0.38f, 0.3f}, 2, false);
    b.color(rgb(230, 200, 110)).torus({0, 0.2f, -0.12f}, 0.38f, 0.05f, 14, 5);
    for (int i = 0; i < 5; ++i) {
      // Five studs spread evenly from -1.1 to 1.1 around straight up; the middle one, at angle 0,
      // starts at (0, 0.64, -0.34). Each leans outward along its angle and 0.1 backwards.
      const float a = -1.1f + 0.55f * static_cast<float>(i);
      const Vec3 p{0.28f * std::sin(a), 0.36f + 0.28f * std::cos(a), -0.34f};
      b.color(rgb(230, 200, 110)).spike(p, p + Vec3(0.08f * std::sin(a), 0.08f * std::cos(a), -0.1f), 0.06f, 5);
    }
  };
  return l;
}

Look bull() {  // 7: a pink bull brute with big horns and a gold nose ring
  Look l;
  l.skin = rgb(250, 110, 160), l.belly = rgb(255, 205, 220), l.accent = palette::kHorn;
  l.hip = 0.26f, l.body_centre = {0, 0.32f, 0}, l.body_radii = {0.38f, 0.36f, 0.34f};
  l.fists = true, l.angry = true, l.arm_length = 0.26f, l.arm_radius = 0.085f, l.shoulder = {0.36f, 0.32f, 0.04f};
  l.eye_y = 0.5f, l.eye_z = 0.27f, l.eye_spread = 0.22f;
  // The standard mouth would land at y 0.35, right where the snout is drawn.
  l.mouth = false;
  l.decorate = [](MeshBuilder& b, const Look& l) {
    for (float side : {-1.0f, 1.0f}) parts::horn(b, {side * 0.22f, 0.56f, 0.0f}, side, 0.36f, 0.075f, l.accent);
    b.color(rgb(255, 170, 190)).sphere({0, 0.33f, 0.3f}, {0.17f, 0.11f, 0.1f}, 1, true);
    // The ring lies level, as torus() always builds around +y. Its back part is inside the snout,
    // so it seems to pass through the nose.
    b.color(palette::kGold).torus({0, 0.24f, 0.37f}, 0.06f, 0.016f, 10, 4);
  };
  return l;
}

Look yeti() {  // 8: an icy yeti with long arms and a frosty crest
  Look l;
  l.skin = rgb(230, 245, 255), l.belly = rgb(140, 200, 255), l.accent = rgb(90, 170, 255);
  l.hip = 0.28f, l.body_centre = {0, 0.34f, 0}, l.body_radii = {0.4f, 0.4f, 0.34f};
  // The hands' centres hang at 0.28 + 0.42 - 0.36 = 0.34 above the ground; a longer arm or lower
  // shoulder brings the claws nearer to it.
  l.fists = true, l.claws = true, l.arm_length = 0.36f, l.arm_radius = 0.1f, l.shoulder = {0.38f, 0.42f, 0.02f};
  l.eye_y = 0.5f, l.eye_z = 0.29f, l.angry = true, l.teeth = 4;
  l.decorate = [](MeshBuilder& b, const Look& l) {
    b.color(l.belly).sphere({0, 0.45f, 0.24f}, {0.24f, 0.18f, 0.1f}, 1, true);  // face
    for (int i = 0; i < 5; ++i) {
      const float x = -0.2f + 0.1f * static_cast<float>(i);
      // Tips spread to 1.4 times their base's x and get lower towards the sides: the middle one
      // reaches 0.9, the outer ones 0.9 - 0.12 = 0.78 at x 0.28 either way.
      b.color(palette::kIce).spike({x, 0.66f, -0.04f}, {x * 1.4f, 0.9f - std::abs(x) * 0.6f, -0.1f}, 0.06f, 4);
    }
    for (float side : {-1.0f, 1.0f}) parts::horn(b, {side * 0.26f, 0.62f, 0.05f}, side, 0.2f, 0.05f, l.accent);
  };
  return l;
}

Look golem() {  // 9: a stone golem with glowing eyes, mossy shoulders and huge fists
  Look l;
  l.skin = rgb(150, 150, 165), l.belly = rgb(185, 180, 190), l.accent = rgb(110, 190, 90);
  l.hip = 0.3f, l.body_centre = {0, 0.34f, 0}, l.body_radii = {0.42f, 0.38f, 0.34f};
  // The lowest point of a fist is 0.3 + 0.44 - 0.38 - 0.228 = 0.132 above the ground. Check this
  // sum when changing the hip, shoulder, arm length or arm radius.
  l.fists = true, l.arm_length = 0.38f, l.arm_radius = 0.12f, l.shoulder = {0.44f, 0.44f, 0.0f};
  l.eye_y = 0.5f, l.eye_z = 0.3f, l.angry = true, l.mouth = false;
  l.decorate = [](MeshBuilder& b, const Look& l) {
    // Covers the upper part of the round body with a block. The bevel is a fraction of the
    // smallest side, so the edges are cut by 0.2 * 0.46 = 0.092. Its front is at z 0.3, and the
    // visor centred there stands out by half its depth, 0.02.
    b.color(palette::darker(l.skin, 0.85f)).box({0, 0.5f, 0}, {0.7f, 0.46f, 0.6f}, 0.2f);
    b.color(rgb(255, 150, 40)).box({0, 0.52f, 0.3f}, {0.34f, 0.08f, 0.04f}, 0.3f);  // glowing visor
    for (float side : {-1.0f, 1.0f}) {
      b.color(l.skin).box({side * 0.42f, 0.6f, 0}, {0.3f, 0.26f, 0.34f}, 0.25f);
      // The slab's underside is at 0.72 and the shoulder block's top at 0.73, so the two overlap
      // slightly instead of touching in one plane.
      b.color(l.accent).box({side * 0.42f, 0.75f, 0}, {0.26f, 0.06f, 0.28f}, 0.3f);
    }
    b.color(rgb(255, 150, 40)).sphere({0, 0.22f, 0.32f}, {0.08f, 0.08f, 0.03f}, 1);  // the core
  };
  return l;
}

Look dragon() {  // 10: a golden dragon lord with a crown, wings and a spiked tail
  Look l;
  l.skin = rgb(255, 190, 40), l.belly = rgb(255, 240, 170), l.accent = rgb(220, 40, 60);
  l.hip = 0.3f, l.body_centre = {0, 0.34f, 0}, l.body_radii = {0.4f, 0.4f, 0.36f};
  l.claws = true, l.angry = true, l.teeth = 4, l.arm_length = 0.28f, l.arm_radius = 0.09f;
  l.shoulder = {0.38f, 0.36f, 0.06f};
  l.eye_y = 0.52f, l.eye_z = 0.29f;
  l.decorate = [](MeshBuilder& b, const Look& l) {
    for (float side : {-1.0f, 1.0f}) parts::horn(b, {side * 0.2f, 0.64f, -0.02f}, side, 0.3f, 0.06f, l.accent);
    // Crown.
    b.color(palette::kGold).cylinder({0, 0.68f, 0}, 0.16f, 0.18f, 0.08f, 10);
    for (int i = 0; i < 5; ++i) {
      // Five points, 72 degrees apart.
      const float a = 6.2831853f * static_cast<float>(i) / 5.0f;
      const Vec3 p{std::cos(a) * 0.16f, 0.76f, std::sin(a) * 0.16f};
      b.color(palette::kGold).spike(p, p + Vec3(0, 0.12f, 0), 0.04f, 4);
      // Placed 0.01 above the spike's tip, so the jewel hides the point. At this size the plain
      // 20-faced shape is enough.
      b.color(l.accent).sphere(p + Vec3(0, 0.13f, 0), Vec3(0.025f), 0);
    }
    for (int i = 0; i < 4; ++i) {
      const float a = -0.2f + 0.45f * static_cast<float>(i);
      // Uses the body's own radii (0.4 up, 0.36 back) and centre height, moved back by 0.04, so
      // the ridge follows the body's outline. A change to the body's size has to be repeated here.
      const Vec3 base{0, 0.34f + 0.4f * std::cos(a), -0.36f * std::sin(a) - 0.04f};
      b.color(l.accent).spike(base, base + Vec3(0, 0.15f * std::cos(a), -0.15f * std::sin(a)), 0.06f, 4);
    }
  };
  l.wing = [](MeshBuilder& b, const Look& l, float side) { bat_wing(b, palette::kGoldDark, l.accent, side, 0.55f); };
  l.wing_at = {0.24f, 0.5f, -0.2f};
  l.tail = [](MeshBuilder& b, const Look& l) {
    b.color(l.skin).spike({0, 0, 0}, {0, -0.1f, -0.55f}, 0.13f, 7);
    // The barb starts shortly before the tail's tip at z -0.55 and passes it to -0.68, so it grows
    // out of the tail without a break.
    b.color(l.accent).spike({0, -0.08f, -0.48f}, {0, 0.05f, -0.68f}, 0.08f, 4);
  };
  l.tail_at = {0, 0.14f, -0.3f};
  return l;
}

}  // namespace

Model make_monster(int kind, float height, ModelDetail detail, ModelMeasure* design) {
  // The order is what ties a kind to its look: kind n uses entry n - 1.
  static Look (*const looks[])() = {slime, beetle, fox, bat, lizard, turtle, bull, yeti, golem, dragon};
  // Kinds out of range are clamped: 0 gives the slime and 99 the dragon. A further kind needs the
  // upper bound raised along with the table.
  const Look look = looks[std::clamp(kind, 1, 10) - 1]();
  // Looks are drawn about one unit tall; the tallest decoration decides the exact scale.
  return build(look, height, detail, design);
}

}  // namespace mf::art
