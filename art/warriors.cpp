// The nine warrior kinds: archers that go from a village youngster with a stick bow to a king in
// golden armour. Every kind shares one skeleton (legs, torso, bow arm, drawing arm) so the
// shooting animation fits them all; outfits, headgear and bows set them apart.
#include <cmath>
#include <functional>

#include "art/palette.h"
#include "art/rig.h"
#include "art/unit_models.h"

namespace mf::art {
namespace {

using palette::rgb;

// Picks the branch draw_head takes. Plume shares the Helmet branch and adds feathers to it; the
// other values each have their own.
enum class Head { Hair, Hood, Cap, Bandana, Helmet, Plume, Elf, Wizard, Crown };

// One kind's look, filled in by the functions from villager() to king() and only read while
// drawing. Fields a function leaves alone keep these defaults, so a new field needs a default that
// suits the existing kinds.
struct Outfit {
  Vec4 tunic{1.0f};
  Vec4 trim{1.0f};
  Vec4 trousers{1.0f};
  Vec4 boots = palette::kLeather;
  // Unused by the Hood, Helmet and Plume heads, which draw no hair; their outfits leave it at the
  // default.
  Vec4 hair = rgb(120, 70, 40);
  // Unused by the Hair, Elf and Crown heads: the elf's circlet and the king's crown are plain
  // gold.
  Vec4 headgear{1.0f};
  Vec4 bow = palette::kWood;
  Head head = Head::Hair;
  bool armour = false;     // shoulder plates and a breastplate in `trim`
  bool cape = false;       // a cape in `headgear`'s colour... or `cape_colour`
  // The cape is painted with this colour alone, whatever `headgear` is, and only when `cape` is
  // set.
  Vec4 cape_colour{1.0f};
  bool quiver = false;
  bool belt_gem = false;
  float bulk = 1.0f;       // torso width factor: later kinds are burlier
};

// Height of the joint shared by the torso and both legs. The legs are drawn downwards from it by
// the same amount, so changing it keeps the boots on the ground.
constexpr float kHip = 0.4f;
// Length of the bow arm from shoulder to hand. The Bow joint sits at -kArm too, which keeps the
// bow in the hand; the drawing arm is 0.85 of this, 0.255.
constexpr float kArm = 0.3f;

// `y` is the head's centre in the Body joint's space. The head goes into the torso's mesh and has
// no joint of its own, so it moves only with the body.
void draw_head(MeshBuilder& b, const Outfit& o, float y) {
  b.color(palette::kSkin).sphere({0, y, 0}, {0.17f, 0.18f, 0.17f}, 2, true);
  b.color(palette::kSkinDark).sphere({0, y - 0.01f, 0.165f}, {0.03f, 0.035f, 0.03f}, 1, true);  // nose
  for (float side : {-1.0f, 1.0f}) {
    b.color(palette::kPupil).sphere({side * 0.065f, y + 0.03f, 0.15f}, {0.024f, 0.032f, 0.02f}, 1, true);
    // The 0.008 shift is not multiplied by `side`, so both glints lie towards +x, as if lit from
    // one direction.
    b.color(palette::kEyeWhite).sphere({side * 0.065f + 0.008f, y + 0.042f, 0.165f}, Vec3(0.008f), 0);
  }
  // Centre for hair and hats, a little above and behind the head's centre so that they cover the
  // crown and leave the face open.
  const Vec3 top{0, y + 0.05f, -0.01f};
  switch (o.head) {
    case Head::Hair:
      b.color(o.hair).sphere(top, {0.18f, 0.15f, 0.18f}, 1);
      break;
    case Head::Hood:
      b.color(o.headgear).sphere(top + Vec3(0, -0.02f, -0.02f), {0.2f, 0.19f, 0.2f}, 1);
      b.color(o.headgear).spike(top + Vec3(0, 0.08f, -0.08f), top + Vec3(0, 0.12f, -0.32f), 0.1f, 5);
      break;
    case Head::Cap:
      b.color(o.hair).sphere(top + Vec3(0, -0.03f, 0), {0.18f, 0.13f, 0.18f}, 1);
      b.color(o.headgear).cylinder(top + Vec3(0, 0.04f, 0), 0.19f, 0.12f, 0.1f, 8);
      b.color(o.headgear).cylinder(top + Vec3(0, 0.03f, 0.02f), 0.26f, 0.26f, 0.02f, 10);
      b.color(palette::kFeather).spike(top + Vec3(0.12f, 0.1f, -0.02f), top + Vec3(0.2f, 0.32f, -0.2f), 0.035f, 4);
      break;
    case Head::Bandana:
      b.color(o.hair).sphere(top, {0.18f, 0.15f, 0.18f}, 1);
      b.color(o.headgear).cylinder({0, y + 0.06f, 0}, 0.182f, 0.182f, 0.05f, 10);
      b.color(o.headgear).spike({0, y + 0.08f, -0.17f}, {0.08f, y - 0.08f, -0.3f}, 0.04f, 3);
      break;
    case Head::Helmet:
    case Head::Plume:
      b.color(o.headgear).sphere(top + Vec3(0, 0.0f, 0), {0.2f, 0.17f, 0.2f}, 1);
      b.color(palette::darker(o.headgear, 0.8f)).cylinder({0, y + 0.04f, 0}, 0.205f, 0.205f, 0.04f, 10);
      b.color(palette::darker(o.headgear, 0.8f)).box({0, y + 0.05f, 0.17f}, {0.04f, 0.1f, 0.04f});
      // Four overlapping tufts, each 0.02 higher and 0.06 further back than the last, form a crest
      // running from z -0.04 to -0.22.
      if (o.head == Head::Plume)
        for (int i = 0; i < 4; ++i)
          b.color(palette::kFeather).sphere({0, top.y + 0.16f + 0.02f * i, -0.04f - 0.06f * i}, {0.04f, 0.07f, 0.06f}, 1);
      break;
    case Head::Elf:
      b.color(o.hair).sphere(top, {0.19f, 0.15f, 0.19f}, 1);
      b.color(o.hair).box({0, y - 0.1f, -0.1f}, {0.3f, 0.3f, 0.1f}, 0.3f);
      for (float side : {-1.0f, 1.0f})
        b.color(palette::kSkin).spike({side * 0.15f, y, 0}, {side * 0.3f, y + 0.1f, -0.04f}, 0.04f, 4);
      b.color(palette::kGold).torus({0, y + 0.08f, 0}, 0.175f, 0.012f, 12, 4);
      break;
    case Head::Wizard:
      b.color(o.hair).sphere(top + Vec3(0, -0.03f, 0), {0.18f, 0.13f, 0.18f}, 1);
      b.color(o.headgear).cylinder({0, y + 0.07f, 0}, 0.3f, 0.3f, 0.025f, 12);
      // A cone from y + 0.09 to y + 0.51, so the ball at y + 0.5 caps its tip. The hat counts
      // towards the top that sized() measures, so a taller one makes the whole figure smaller.
      b.color(o.headgear).cylinder({0, y + 0.09f, 0}, 0.17f, 0.0f, 0.42f, 8);
      // The cone has narrowed to about 0.15 at 0.05 above its base, so radii of 0.171 and 0.15
      // keep this band just on its surface.
      b.color(palette::kGold).cylinder({0, y + 0.09f, 0}, 0.171f, 0.15f, 0.05f, 8);
      b.color(palette::kGold).sphere({0, y + 0.5f, 0}, Vec3(0.035f), 0);
      b.color(palette::lighter(palette::kPupil, 0.6f)).sphere({0, y - 0.14f, 0.09f}, {0.11f, 0.1f, 0.08f}, 1);  // beard
      break;
    case Head::Crown:
      b.color(o.hair).sphere(top, {0.19f, 0.15f, 0.19f}, 1);
      b.color(palette::kGold).cylinder({0, y + 0.1f, 0}, 0.15f, 0.17f, 0.08f, 10);
      // Spikes stand 72 degrees apart on the band's upper edge, with gems halfway down the band.
      // Even indices are red and odd ones blue, so with five of them the last and the first are
      // both red.
      for (int i = 0; i < 5; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / 5.0f + 0.3f;
        const Vec3 p{std::cos(a) * 0.16f, y + 0.18f, std::sin(a) * 0.16f};
        b.color(palette::kGold).spike(p, p + Vec3(0, 0.1f, 0), 0.035f, 4);
        b.color(i % 2 ? rgb(60, 120, 255) : rgb(230, 40, 60)).sphere(p + Vec3(0, -0.04f, 0), Vec3(0.022f), 0);
      }
      break;
  }
}

void draw_torso(MeshBuilder& b, const Outfit& o) {
  // Bulk widens the torso only along x: 0.34 at 1.0, 0.425 for the king's 1.25. Depth, head and
  // legs stay the same.
  const float w = 0.34f * o.bulk;
  b.color(o.tunic).box({0, 0.18f, 0}, {w, 0.36f, 0.22f}, 0.25f);
  b.color(o.trim).box({0, 0.04f, 0}, {w * 1.04f, 0.06f, 0.23f}, 0.2f);  // belt
  if (o.belt_gem) b.color(rgb(80, 220, 255)).sphere({0, 0.04f, 0.12f}, Vec3(0.03f), 0);
  if (o.armour) {
    // The plate's front is at z 0.13, just ahead of the tunic's 0.11, so it shows instead of
    // sinking into the cloth.
    b.color(o.trim).box({0, 0.22f, 0.04f}, {w * 0.84f, 0.22f, 0.18f}, 0.3f);
    for (float side : {-1.0f, 1.0f})
      b.color(o.trim).sphere({side * w * 0.55f, 0.34f, 0}, {0.1f, 0.07f, 0.12f}, 1);
  }
  if (o.cape) {
    b.color(o.cape_colour);
    const Vec3 a{-w * 0.55f, 0.36f, -0.12f}, c{w * 0.55f, 0.36f, -0.12f};
    const Vec3 d{-w * 0.8f, -0.3f, -0.2f}, e{w * 0.8f, -0.3f, -0.2f};
    // The same four corners wound both ways, so the cape is visible from the front as well as from
    // behind.
    b.quad(a, c, e, d);
    b.quad(a, d, e, c);
  }
  if (o.quiver) {
    b.color(palette::kLeather).cylinder({0.08f, 0.05f, -0.16f}, 0.06f, 0.07f, 0.34f, 6);
    for (float x : {0.05f, 0.1f})
      b.color(palette::kFeather).spike({x, 0.39f, -0.16f}, {x + 0.01f, 0.48f, -0.17f}, 0.025f, 3);
  }
  draw_head(b, o, 0.55f);
}

// `size` is half the bow's length: the limbs and string run from -size to size in y.
void draw_bow(MeshBuilder& b, const Outfit& o, float size) {
  // An arc in the y/z plane bowing towards +z, the string straight behind it.
  constexpr int kSegments = 8;
  Vec3 prev{0.0f};
  for (int i = 0; i <= kSegments; ++i) {
    const float t = -1.0f + 2.0f * static_cast<float>(i) / kSegments;
    const Vec3 p{0, t * size, (1.0f - t * t) * size * 0.35f};
    // The first point only starts the curve. Thickness follows the segment's upper end, from
    // 0.0252 at the middle to 0.0144 at the top tip.
    if (i > 0) parts::rod(b.color(o.bow), prev, p, 0.018f * (1.4f - 0.6f * std::abs(t)));
    prev = p;
  }
  b.color(palette::kString);
  parts::rod(b, {0, -size, 0}, {0, size, 0}, 0.005f);
  b.color(palette::kLeather).box({0, 0, size * 0.35f}, {0.05f, 0.08f, 0.05f});  // grip
}

// The parts and their order must not depend on `detail`: the measures from a bounds build are
// matched to a full build by part index. Parents are added before their children, since a child
// needs the parent's index.
Model build(const Outfit& o, float height, ModelDetail detail, ModelMeasure* design) {
  auto material = make_material("warrior", palette::kWhite);
  material->set_float("_Glossiness", 0.3f);
  material->set_float("_Rim", 0.28f);
  Rig rig(height, material, detail, design);
  // The drawing lambdas capture by value because meshes may be made only when first drawn, after
  // this function has returned and the caller's temporary Outfit is gone.
  const int body = rig.part("Body", -1, {0, kHip, 0}, [=](MeshBuilder& b) { draw_torso(b, o); });
  rig.shadow_on(body, 0.3f);
  for (float side : {-1.0f, 1.0f}) {
    rig.part(side < 0 ? "LegL" : "LegR", -1, {side * 0.08f, kHip, 0}, [=](MeshBuilder& b) {
      b.color(o.trousers).cylinder({0, -kHip + 0.08f, 0}, 0.06f, 0.07f, kHip - 0.06f, 6);
      b.color(o.boots).box({0, -kHip + 0.05f, 0.02f}, {0.12f, 0.1f, 0.18f}, 0.3f);
    });
  }
  // Must match the width in draw_torso, or the shoulders drift away from the torso's sides as bulk
  // grows.
  const float w = 0.34f * o.bulk;
  // The bow arm reaches forward; the drawing arm is bent back towards the string.
  const int bow_arm = rig.part("ArmL", body, {-w * 0.55f - 0.02f, 0.32f, 0}, [=](MeshBuilder& b) {
    b.color(o.tunic);
    parts::rod(b, {0, 0, 0}, {0, -kArm, 0}, 0.045f);
    b.color(palette::kSkin).sphere({0, -kArm, 0}, Vec3(0.05f), 1, true);
  }, {-80, 10, 0});
  // The 80 degrees undo the arm's -80 about x, so the bow stands upright although the arm points
  // forward.
  const int bow = rig.part("Bow", bow_arm, {0, -kArm, 0}, [=](MeshBuilder& b) { draw_bow(b, o, 0.36f); }, {80, 0, 0});
  const int arrow = rig.part("Arrow", bow, {0.02f, 0, -0.18f}, [=](MeshBuilder& b) {
    parts::arrow(b, 0.62f, palette::kWood, palette::kSteel, palette::kFeather);
  });
  // Hidden until the shooting animation needs it. Code finds it by joint::kHandArrow, so the names
  // ArmL, Bow and Arrow and their nesting must stay as they are.
  rig.hide(arrow);
  rig.part("ArmR", body, {w * 0.55f + 0.02f, 0.32f, 0}, [=](MeshBuilder& b) {
    b.color(o.tunic);
    parts::rod(b, {0, 0, 0}, {0, -kArm * 0.85f, 0}, 0.045f);
    b.color(palette::kSkin).sphere({0, -kArm * 0.85f, 0}, Vec3(0.05f), 1, true);
  }, {-70, -25, 0});
  return rig.take();
}

// Head and hair stay at the Outfit defaults, giving a bare head with brown hair.
Outfit villager() {
  Outfit o;
  o.tunic = rgb(110, 190, 80), o.trim = rgb(120, 80, 40), o.trousers = rgb(150, 120, 80);
  o.bow = palette::kWood;
  return o;
}
Outfit ranger() {
  Outfit o;
  o.tunic = rgb(150, 100, 60), o.trim = rgb(90, 60, 30), o.trousers = rgb(80, 90, 60);
  o.head = Head::Hood, o.headgear = rgb(50, 130, 70), o.quiver = true;
  return o;
}
Outfit hunter() {
  Outfit o;
  o.tunic = rgb(60, 130, 230), o.trim = rgb(250, 210, 80), o.trousers = rgb(240, 235, 220);
  o.head = Head::Cap, o.headgear = rgb(40, 90, 190), o.hair = rgb(230, 170, 60), o.quiver = true;
  return o;
}
// Armour is painted in `trim`, so the plates here come out brown like the belt, not metallic.
Outfit scout() {
  Outfit o;
  o.tunic = rgb(170, 110, 60), o.trim = rgb(90, 50, 25), o.trousers = rgb(70, 60, 60), o.armour = true;
  o.head = Head::Bandana, o.headgear = rgb(230, 50, 50), o.hair = rgb(60, 40, 30), o.quiver = true, o.bulk = 1.05f;
  o.bow = palette::kWoodDark;
  return o;
}
Outfit guard() {
  Outfit o;
  o.tunic = rgb(50, 90, 200), o.trim = palette::kSilver, o.trousers = rgb(60, 60, 80), o.armour = true;
  o.head = Head::Helmet, o.headgear = palette::kSilver, o.cape = true, o.cape_colour = rgb(40, 70, 170);
  o.bulk = 1.1f, o.bow = palette::kWoodDark;
  return o;
}
Outfit knight() {
  Outfit o;
  o.tunic = rgb(210, 40, 50), o.trim = palette::kSilver, o.trousers = rgb(70, 60, 70), o.armour = true;
  o.head = Head::Plume, o.headgear = palette::kSilver, o.cape = true, o.cape_colour = rgb(180, 30, 40);
  o.bulk = 1.15f, o.bow = palette::kSteel, o.belt_gem = true;
  return o;
}
Outfit elf() {
  Outfit o;
  o.tunic = rgb(60, 200, 130), o.trim = palette::kGold, o.trousers = rgb(240, 235, 210), o.armour = true;
  o.head = Head::Elf, o.hair = rgb(255, 235, 150), o.cape = true, o.cape_colour = rgb(30, 150, 100);
  o.bulk = 1.1f, o.bow = palette::kGold, o.belt_gem = true, o.quiver = true;
  return o;
}
Outfit wizard() {
  Outfit o;
  o.tunic = rgb(130, 70, 220), o.trim = palette::kGold, o.trousers = rgb(70, 40, 120);
  o.head = Head::Wizard, o.headgear = rgb(100, 50, 200), o.hair = rgb(240, 240, 250);
  o.cape = true, o.cape_colour = rgb(60, 30, 130), o.bulk = 1.15f, o.bow = rgb(80, 220, 255), o.belt_gem = true;
  return o;
}
Outfit king() {
  Outfit o;
  o.tunic = rgb(255, 200, 50), o.trim = palette::kGoldDark, o.trousers = rgb(200, 30, 50), o.armour = true;
  o.head = Head::Crown, o.hair = rgb(140, 80, 40), o.cape = true, o.cape_colour = rgb(200, 20, 40);
  o.bulk = 1.25f, o.bow = palette::kGold, o.belt_gem = true, o.quiver = true, o.boots = palette::kGoldDark;
  return o;
}

}  // namespace

// Position in the table is the kind minus one. Out-of-range kinds are clamped: 0 gives the
// villager, 12 the king. Adding a kind means changing the table, the 9 here and kWarriorKinds
// together.
Model make_warrior(int kind, float height, ModelDetail detail, ModelMeasure* design) {
  static Outfit (*const outfits[])() = {villager, ranger, hunter, scout, guard, knight, elf, wizard, king};
  return build(outfits[std::clamp(kind, 1, 9) - 1](), height, detail, design);
}

}  // namespace mf::art
