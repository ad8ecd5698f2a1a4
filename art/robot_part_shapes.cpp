// The looks of the six robot families. A: slim and angular with blades, B: the friendly classic
// box robot, H: broad armour plates, L: slender with ball joints and a single eye, S: rounded
// domes with a screen face, W: industrial, with a hard hat, pistons and claws.
#include <cmath>

#include "art/robot_part_draw.h"

namespace mf::art::robot_shapes {

namespace {

// The axis that cylinder() builds along, upwards from its base point. tube() relies on both facts.
constexpr Vec3 kY{0, 1, 0};

// The shortest rotation that takes +y to `d`. For d = (1, 0, 0) the cross product gives the axis
// (0, 0, -1) and the dot product 0, so the turn is 90 degrees about -z. `d` must not be zero,
// because normalising it would give NaN.
Quat turn_y_to(Vec3 d) {
  d = glm::normalize(d);
  Vec3 axis = glm::cross(kY, d);
  // Rounding can push the dot product just past 1 or -1, where acos would return NaN.
  float c = glm::clamp(glm::dot(kY, d), -1.0f, 1.0f);
  // When `d` lies along the y axis the cross product vanishes and gives no axis to turn about.
  // Pointing up needs no turn (the quaternion's w comes first), and pointing down takes a half
  // turn about x, which is perpendicular to y.
  if (glm::length(axis) < 1e-5f) return c > 0 ? Quat(1, 0, 0, 0) : glm::angleAxis(glm::pi<float>(), Vec3(1, 0, 0));
  return glm::angleAxis(std::acos(c), glm::normalize(axis));
}

// A cylinder from `a` to `b`.
void tube(MeshBuilder& m, Vec3 a, Vec3 b, float r0, float r1, int sides = 10, bool smooth = true) {
  // The cylinder is built at the local origin with the length of b - a, and the placement moves
  // its base to `a` and its far end to `b`. So r0 is the radius at `a` and r1 the one at `b`, and
  // the two points must differ.
  m.place(a, turn_y_to(b - a)).cylinder({0, 0, 0}, r0, r1, glm::length(b - a), sides, smooth);
  // The builder goes on to take other shapes of the same role, so the placement is cleared before
  // it is used again.
  m.reset_place();
}
// `c` is the middle of the bar and `len` its whole length: the yoke's 0.86 runs from x -0.43 to
// 0.43.
void bar_x(MeshBuilder& m, Vec3 c, float r, float len, int sides = 12) {
  tube(m, c - Vec3(len * 0.5f, 0, 0), c + Vec3(len * 0.5f, 0, 0), r, r, sides);
}
void bar_z(MeshBuilder& m, Vec3 c, float r, float len, int sides = 12) {
  tube(m, c - Vec3(0, 0, len * 0.5f), c + Vec3(0, 0, len * 0.5f), r, r, sides);
}
// A torus lies flat around the y axis, so a quarter turn about x makes it face +z, as a rim around
// an eye needs.
void ring_z(MeshBuilder& m, Vec3 c, float ring, float t) {
  m.place(c, glm::angleAxis(glm::half_pi<float>(), Vec3(1, 0, 0))).torus({0, 0, 0}, ring, t, 16, 6);
  m.reset_place();
}
void ball(MeshBuilder& m, Vec3 c, float r) { m.sphere(c, Vec3(r), 2, true); }

}  // namespace

// The origin is the neck joint and +z the front. The case numbers follow the slot table's family
// order, A, B, H, L, S, W, with W as the default. Box sizes are full extents, so a box 0.44 deep
// centred on z 0 has its front at 0.22.
void head(int family, PartDraw& d) {
  switch (family) {
    case 0:  // A
      d.C().box({0, 0.27f, 0}, {0.4f, 0.36f, 0.44f}, 0.07f);
      d.C().spike({0, 0.42f, 0.06f}, {0, 0.56f, -0.34f}, 0.07f, 4);
      d.B().cylinder({0, -0.04f, 0}, 0.1f, 0.09f, 0.14f, 10, true);
      d.B().box({0, 0.11f, 0.04f}, {0.34f, 0.1f, 0.36f}, 0.03f);
      for (float s : {-1.0f, 1.0f}) d.B().spike({s * 0.19f, 0.3f, -0.05f}, {s * 0.36f, 0.46f, -0.22f}, 0.05f, 4);
      // Slots of this head are Base and Colour, so the Glow strip takes PartDraw's fallback. Its
      // front is at z 0.23, and this family's face puts a smaller glowing bar over it with its
      // front at 0.241, which leaves the strip as a rim.
      d.G().box({0, 0.29f, 0.215f}, {0.34f, 0.07f, 0.03f});
      break;
    case 1:  // B
      d.C().box({0, 0.28f, 0}, {0.5f, 0.42f, 0.46f}, 0.1f);
      // The bar spans x 0.235 to 0.305 while the head's side is at 0.25, so the inner end is sunk
      // and leaves no gap.
      for (float s : {-1.0f, 1.0f}) bar_x(d.J(), {s * 0.27f, 0.28f, 0}, 0.09f, 0.07f);
      // The rod runs from the top of the head, y 0.49, to 0.69. The ball, centred at 0.71 with
      // radius 0.05, swallows its upper end.
      d.J().cylinder({0, 0.49f, 0}, 0.018f, 0.018f, 0.2f, 6);
      ball(d.G(), {0, 0.71f, 0}, 0.05f);
      d.B().cylinder({0, -0.04f, 0}, 0.11f, 0.11f, 0.12f, 12, true);
      d.B().box({0, 0.5f, 0}, {0.22f, 0.04f, 0.22f}, 0.01f);
      // Stands 0.002 in front of the head's front at z 0.23, so the two surfaces don't share a
      // plane and flicker. This family's face panel is larger on both axes and covers it. It is
      // the last Base shape, so no later one can pick up its tint.
      d.B().color({0.3f, 0.3f, 0.34f, 1}).box({0, 0.27f, 0.222f}, {0.36f, 0.26f, 0.02f}, 0.02f);  // face recess
      break;
    case 2:  // H
      d.C().box({0, 0.22f, 0}, {0.62f, 0.36f, 0.52f}, 0.06f);
      d.C().box({0, 0.42f, -0.02f}, {0.16f, 0.08f, 0.46f}, 0.02f);
      d.B().cylinder({0, -0.05f, 0}, 0.16f, 0.14f, 0.12f, 10, true);
      for (float s : {-1.0f, 1.0f}) d.B().box({s * 0.33f, 0.17f, 0.06f}, {0.08f, 0.24f, 0.34f}, 0.02f);
      d.B().box({0, 0.05f, 0.2f}, {0.4f, 0.08f, 0.16f}, 0.02f);
      // Slightly larger than the glowing bar of this family's face (0.42 by 0.055), so a dark edge
      // stays visible around the light.
      d.B().color({0.25f, 0.25f, 0.3f, 1}).box({0, 0.25f, 0.255f}, {0.44f, 0.07f, 0.02f});  // eye slit
      ball(d.G(), {0, 0.47f, -0.16f}, 0.045f);
      break;
    case 3:  // L
      d.C().sphere({0, 0.3f, 0}, {0.25f, 0.24f, 0.25f}, 2, true);
      d.B().cylinder({0, -0.04f, 0}, 0.06f, 0.06f, 0.12f, 10, true);
      d.B().torus({0, 0.07f, 0}, 0.12f, 0.03f, 14, 6);
      for (float s : {-1.0f, 1.0f}) bar_x(d.J(), {s * 0.25f, 0.3f, 0}, 0.07f, 0.05f);
      d.J().cylinder({0, 0.52f, 0}, 0.012f, 0.012f, 0.1f, 6);
      // Shares its x and y with the lens in face(). The socket reaches z 0.26 and the lens 0.265,
      // so the lens shows just in front. Move the two together.
      d.J().sphere({0, 0.31f, 0.2f}, {0.08f, 0.08f, 0.06f}, 2, true);  // lens socket
      ball(d.G(), {0, 0.63f, 0}, 0.035f);
      break;
    case 4:  // S
      // The wall ends at y 0.27, where the dome is centred with the same 0.26 radius, so they meet
      // without a step and the dome's lower half stays hidden inside.
      d.C().cylinder({0, 0.05f, 0}, 0.26f, 0.26f, 0.22f, 18, true);
      d.C().sphere({0, 0.27f, 0}, {0.26f, 0.2f, 0.26f}, 2, true);
      // The ring's centre line lies 0.002 outside the wall, so about half of its thickness shows
      // as a band.
      d.G().torus({0, 0.12f, 0}, 0.262f, 0.014f, 24, 4);
      d.B().cylinder({0, -0.04f, 0}, 0.12f, 0.12f, 0.1f, 12, true);
      d.B().cylinder({0, 0.02f, 0}, 0.28f, 0.28f, 0.04f, 18, true);
      d.B().color({0.2f, 0.21f, 0.25f, 1}).box({0, 0.22f, 0.232f}, {0.34f, 0.18f, 0.03f}, 0.03f);  // dark screen
      break;
    default:  // W
      d.C().sphere({0, 0.34f, 0}, {0.29f, 0.21f, 0.29f}, 2, true);
      // The brim is wider than the dome (0.34 against 0.29) and shifted forward by 0.03, so it
      // reaches 0.37 in front and 0.31 behind.
      d.C().cylinder({0, 0.33f, 0.03f}, 0.34f, 0.34f, 0.025f, 18, true);
      d.C().box({0, 0.52f, 0}, {0.07f, 0.05f, 0.42f}, 0.02f);
      d.B().box({0, 0.19f, 0}, {0.42f, 0.3f, 0.4f}, 0.06f);
      d.B().cylinder({0, -0.04f, 0}, 0.12f, 0.12f, 0.1f, 12, true);
      for (float s : {-1.0f, 1.0f}) bar_x(d.J(), {s * 0.22f, 0.2f, 0}, 0.07f, 0.05f);
      // Same x and y as the eyes in face(), which reach z 0.245 and so stand in front of these
      // sockets at 0.22.
      for (float s : {-1.0f, 1.0f}) d.J().sphere({s * 0.1f, 0.25f, 0.2f}, {0.065f, 0.065f, 0.02f}, 1, true);  // goggle sockets
      d.G().sphere({0, 0.43f, 0.28f}, {0.055f, 0.05f, 0.03f}, 1, true);
      break;
  }
}

// Faces use the head's frame, since build_part() puts both at the neck. The z values here are
// chosen against the front of the same family's head, so moving a head's front means moving its
// face as well.
void face(int family, PartDraw& d) {
  switch (family) {
    case 0:
      d.G().box({0, 0.29f, 0.226f}, {0.3f, 0.05f, 0.03f});
      d.C().box({0, 0.165f, 0.22f}, {0.26f, 0.1f, 0.04f}, 0.02f);
      // Three bars at x -0.07, 0 and 0.07. Their fronts at z 0.247 pass the mouth plate's 0.24, so
      // they stand out from it.
      for (int i = 0; i < 3; ++i) d.C().color({0.4f, 0.4f, 0.45f, 1}).box({-0.07f + 0.07f * i, 0.16f, 0.242f}, {0.03f, 0.06f, 0.01f});
      break;
    case 1:
      d.C().color({0.8f, 0.8f, 0.85f, 1}).box({0, 0.27f, 0.225f}, {0.38f, 0.28f, 0.03f}, 0.03f);
      for (float s : {-1.0f, 1.0f}) d.G().sphere({s * 0.1f, 0.31f, 0.245f}, {0.055f, 0.055f, 0.025f}, 1, true);
      // Mouth lines step downwards from y 0.2 to 0.17 and 0.14, each 0.014 tall, so the panel
      // shows between them.
      for (int i = 0; i < 3; ++i) d.G().box({0, 0.2f - 0.03f * i, 0.243f}, {0.16f, 0.014f, 0.01f});
      break;
    case 2:
      d.C().box({0, 0.33f, 0.27f}, {0.54f, 0.08f, 0.06f}, 0.02f);
      d.C().color({0.35f, 0.35f, 0.4f, 1}).box({0, 0.13f, 0.27f}, {0.3f, 0.1f, 0.04f}, 0.02f);
      d.G().box({0, 0.25f, 0.265f}, {0.42f, 0.055f, 0.02f});
      break;
    case 3:
      ring_z(d.C(), {0, 0.31f, 0.225f}, 0.085f, 0.025f);
      d.G().sphere({0, 0.31f, 0.225f}, {0.07f, 0.07f, 0.04f}, 2, true);
      break;
    case 4:
      d.C().color({0.16f, 0.17f, 0.2f, 1}).box({0, 0.22f, 0.24f}, {0.36f, 0.2f, 0.04f}, 0.04f);
      for (float s : {-1.0f, 1.0f}) d.G().sphere({s * 0.08f, 0.25f, 0.262f}, {0.04f, 0.028f, 0.01f}, 1, true);
      // The square of i bends the row into a smile: the middle piece sits at y 0.175 and the two
      // ends at 0.191. Pieces 0.022 wide at steps of 0.025 leave narrow gaps.
      for (int i = -2; i <= 2; ++i)
        d.G().box({i * 0.025f, 0.175f + 0.004f * i * i, 0.262f}, {0.022f, 0.014f, 0.01f});
      break;
    default:
      for (float s : {-1.0f, 1.0f}) {
        d.G().sphere({s * 0.1f, 0.25f, 0.215f}, {0.065f, 0.065f, 0.03f}, 1, true);
        ring_z(d.C(), {s * 0.1f, 0.25f, 0.212f}, 0.068f, 0.02f);
      }
      d.C().box({0, 0.25f, 0.205f}, {0.08f, 0.03f, 0.02f});
      d.C().box({0, 0.1f, 0.22f}, {0.2f, 0.1f, 0.07f}, 0.03f);
      // color() returns the builder, so the tint is set first and bar_z() draws with it. The stubs
      // end at z 0.275, 0.02 in front of the box behind them.
      for (float s : {-1.0f, 1.0f}) bar_z(d.C().color({0.5f, 0.5f, 0.5f, 1}), {s * 0.06f, 0.1f, 0.26f}, 0.03f, 0.03f, 10);
      break;
  }
}

// The origin is the hip, which is also the pivot of the upper-body lean. The last Base cylinder of
// each family is the collar under the head; it ends 0.70 to 0.74 above the hip, so a change there
// has to be checked against the neck position.
void body(int family, PartDraw& d) {
  switch (family) {
    case 0:
      d.C().box({0, 0.5f, 0}, {0.6f, 0.3f, 0.36f}, 0.08f);
      d.C().box({0, 0.24f, 0}, {0.34f, 0.24f, 0.26f}, 0.05f);
      for (float s : {-1.0f, 1.0f}) d.C().spike({s * 0.2f, 0.62f, -0.1f}, {s * 0.26f, 0.82f, -0.2f}, 0.05f, 4);
      d.G().box({0, 0.5f, 0.185f}, {0.07f, 0.18f, 0.02f});
      d.B().box({0, 0.07f, 0}, {0.44f, 0.1f, 0.3f}, 0.03f);
      d.B().cylinder({0, 0.62f, 0}, 0.12f, 0.1f, 0.1f, 12, true);
      break;
    case 1:
      d.C().box({0, 0.38f, 0}, {0.68f, 0.54f, 0.42f}, 0.08f);
      d.J().cylinder({0, -0.04f, 0}, 0.2f, 0.2f, 0.14f, 14, true);
      d.B().box({0, 0.42f, 0.21f}, {0.42f, 0.22f, 0.03f}, 0.02f);
      // Lights at x -0.12, 0 and 0.12, centred just in front of the panel's face at z 0.225, so a
      // little more than half of each ball shows.
      for (int i = 0; i < 3; ++i) ball(d.G(), {-0.12f + 0.12f * i, 0.45f, 0.228f}, 0.035f);
      d.B().cylinder({0, 0.64f, 0}, 0.15f, 0.15f, 0.06f, 14, true);
      break;
    case 2:
      d.C().box({0, 0.42f, 0}, {0.86f, 0.5f, 0.56f}, 0.14f);
      d.B().box({0, 0.14f, 0.02f}, {0.54f, 0.22f, 0.44f}, 0.05f);
      // Centred on the side of the 0.86 wide chest at x 0.43, so half of the plate's 0.04
      // thickness stands out.
      for (float s : {-1.0f, 1.0f}) d.B().box({s * 0.43f, 0.42f, 0}, {0.04f, 0.26f, 0.3f}, 0.01f);
      d.B().box({0, 0.45f, 0.28f}, {0.3f, 0.24f, 0.03f}, 0.03f);
      d.B().cylinder({0, 0.64f, 0}, 0.2f, 0.2f, 0.08f, 14, true);
      break;
    case 3:
      d.C().sphere({0, 0.43f, 0}, {0.3f, 0.27f, 0.22f}, 2, true);
      d.G().sphere({0, 0.45f, 0.2f}, {0.06f, 0.06f, 0.03f}, 1, true);
      d.B().cylinder({0, -0.05f, 0}, 0.07f, 0.07f, 0.25f, 10, true);
      d.B().cylinder({0, 0.07f, 0}, 0.18f, 0.18f, 0.05f, 16, true);
      d.B().cylinder({0, 0.64f, 0}, 0.06f, 0.06f, 0.1f, 10, true);
      break;
    case 4:
      // Widens upwards from 0.3 to 0.34 and ends at y 0.56, the height and half width of the dome
      // that closes it.
      d.C().cylinder({0, 0.14f, 0}, 0.3f, 0.34f, 0.42f, 20, true);
      d.C().sphere({0, 0.56f, 0}, {0.34f, 0.14f, 0.3f}, 2, true);
      d.J().torus({0, 0.08f, 0}, 0.24f, 0.045f, 18, 6);
      d.J().torus({0, 0.0f, 0}, 0.2f, 0.045f, 18, 6);
      d.B().box({0, 0.36f, 0.31f}, {0.34f, 0.28f, 0.04f}, 0.03f);
      d.B().cylinder({0, 0.64f, 0}, 0.14f, 0.14f, 0.08f, 14, true);
      break;
    default:
      d.C().box({0, 0.42f, 0}, {0.72f, 0.48f, 0.46f}, 0.05f);
      for (float s : {-1.0f, 1.0f}) {
        // Pipes of radius 0.05 at z -0.27 sink 0.01 into the back at -0.23, so they look attached.
        // The wider cap starts at y 0.8, where the pipe ends.
        d.J().cylinder({s * 0.18f, 0.3f, -0.27f}, 0.05f, 0.05f, 0.5f, 10, true);
        d.J().cylinder({s * 0.18f, 0.8f, -0.27f}, 0.065f, 0.065f, 0.05f, 10, true);
      }
      d.B().box({0, 0.44f, 0.235f}, {0.46f, 0.2f, 0.03f});
      // Four bars at x -0.15, -0.05, 0.05 and 0.15, even about the middle, with fronts 0.007 ahead
      // of the panel's.
      for (int i = 0; i < 4; ++i)
        d.J().box({-0.15f + 0.1f * i, 0.44f, 0.252f}, {0.035f, 0.2f, 0.01f});
      d.B().box({0, 0.1f, 0}, {0.46f, 0.16f, 0.34f}, 0.03f);
      d.B().cylinder({0, 0.64f, 0}, 0.15f, 0.15f, 0.07f, 12, true);
      break;
  }
}

// The bar between the shoulders is the Arms part's own mesh; the arms hang under it as limbs. The
// family is unused but keeps the signature that build_part()'s table needs. Heavy arms have no
// Joint slot, so there it takes the fallback.
void yoke(int /*family*/, PartDraw& d) { bar_x(d.J(), {0, -0.02f, 0}, 0.055f, 0.86f); }

// The origin is the shoulder, about which the clips turn the limb, and the arm hangs down along
// -y. `s` mirrors the x offsets so that they point away from the body on both sides; shapes
// centred on x 0 don't need it.
void arm(int family, float s, PartDraw& d) {
  switch (family) {
    case 0:
      d.C().sphere({s * 0.02f, 0.02f, 0}, {0.13f, 0.1f, 0.14f}, 1, true);
      d.C().spike({s * 0.08f, 0.05f, 0}, {s * 0.24f, 0.22f, -0.06f}, 0.05f, 4);
      d.C().box({0, -0.47f, 0.02f}, {0.1f, 0.26f, 0.12f}, 0.03f);
      d.C().spike({s * 0.04f, -0.36f, 0.04f}, {s * 0.06f, -0.82f, 0.14f}, 0.03f, 4);
      d.B().box({0, -0.18f, 0}, {0.08f, 0.26f, 0.08f}, 0.02f);
      ball(d.J(), {0, -0.33f, 0}, 0.06f);
      d.J().sphere({0, -0.65f, 0.01f}, {0.055f, 0.07f, 0.06f}, 1, true);
      break;
    case 1:
      ball(d.C(), {0, 0, 0}, 0.13f);
      d.C().cylinder({0, -0.62f, 0}, 0.08f, 0.09f, 0.28f, 12, true);
      d.J().cylinder({0, -0.36f, 0}, 0.055f, 0.055f, 0.28f, 10, true);
      d.J().torus({0, -0.2f, 0}, 0.06f, 0.018f, 10, 4);
      d.J().torus({0, -0.27f, 0}, 0.06f, 0.018f, 10, 4);
      d.B().box({0, -0.7f, 0.01f}, {0.13f, 0.13f, 0.11f}, 0.045f);
      break;
    case 2:
      d.C().box({s * 0.05f, 0.03f, 0}, {0.3f, 0.22f, 0.3f}, 0.06f);
      d.C().box({0, -0.48f, 0.02f}, {0.22f, 0.26f, 0.24f}, 0.05f);
      d.B().cylinder({0, -0.38f, 0}, 0.08f, 0.08f, 0.3f, 10, true);
      d.B().box({0, -0.72f, 0.03f}, {0.2f, 0.18f, 0.2f}, 0.05f);
      break;
    case 3:
      // The two tubes leave a gap from y -0.33 to -0.35, which the elbow ball at -0.34 with radius
      // 0.05 hides.
      tube(d.C(), {0, -0.05f, 0}, {0, -0.33f, 0}, 0.045f, 0.04f, 8);
      tube(d.C(), {0, -0.35f, 0}, {0, -0.62f, 0.02f}, 0.04f, 0.035f, 8);
      bar_x(d.B(), {s * 0.02f, 0, 0}, 0.09f, 0.05f, 16);
      ball(d.J(), {0, -0.02f, 0}, 0.065f);
      ball(d.J(), {0, -0.34f, 0}, 0.05f);
      ball(d.J(), {0, -0.64f, 0.02f}, 0.045f);
      // Fingers start at most 0.02 from the middle and spread to 0.05 at the tips.
      for (float f : {-1.0f, 0.0f, 1.0f}) d.J().spike({f * 0.02f, -0.66f, 0.02f}, {f * 0.05f, -0.76f, 0.05f}, 0.014f, 4);
      break;
    case 4:
      d.C().sphere({0, 0, 0}, {0.12f, 0.11f, 0.12f}, 2, true);
      d.C().cylinder({0, -0.6f, 0}, 0.07f, 0.07f, 0.24f, 12, true);
      ball(d.C(), {0, -0.36f, 0}, 0.07f);
      ball(d.C(), {0, -0.6f, 0}, 0.07f);
      tube(d.J(), {0, -0.05f, 0}, {0, -0.34f, 0}, 0.045f, 0.045f, 8);
      d.B().cylinder({0, -0.7f, 0}, 0.05f, 0.05f, 0.05f, 10, true);
      for (float f : {-1.0f, 1.0f}) d.B().box({0, -0.77f, f * 0.035f}, {0.05f, 0.12f, 0.025f}, 0.01f);
      break;
    default:
      d.C().box({s * 0.03f, 0, 0}, {0.22f, 0.18f, 0.22f}, 0.03f);
      d.C().box({0, -0.5f, 0}, {0.15f, 0.26f, 0.16f}, 0.02f);
      tube(d.J(), {0, -0.08f, 0}, {0, -0.38f, 0}, 0.035f, 0.035f, 8);
      // A thinner rod beside the main one, moved to the outer side by `s`.
      tube(d.J(), {s * 0.05f, -0.06f, 0.05f}, {s * 0.05f, -0.4f, 0.05f}, 0.02f, 0.02f, 6);
      bar_x(d.J(), {0, -0.38f, 0}, 0.05f, 0.18f);
      d.B().box({0, -0.66f, 0}, {0.12f, 0.06f, 0.12f}, 0.01f);
      for (float f : {-1.0f, 1.0f}) d.B().spike({0, -0.67f, f * 0.04f}, {0, -0.82f, f * 0.08f}, 0.03f, 4);
      break;
  }
}

// The Legs object stays at the root's origin, so these heights count from there, unlike the legs,
// which are measured from their own joint.
void pelvis(int family, PartDraw& d) {
  float width = family == 2 ? 0.5f : family == 3 ? 0.34f : 0.44f;
  d.B().box({0, 0.9f, 0}, {width, 0.14f, 0.28f}, 0.04f);
  // Legs of families A, B, L and W have no Joint slot, so their hip bar takes the fallback.
  bar_x(d.J(), {0, 0.95f, 0}, 0.065f, 0.5f);
}

// The shapes are symmetrical in x, so the side makes no difference. The origin is the hip joint,
// and the soles end 0.95 below it (0.96 under W's treads). Keep that depth when changing a foot,
// or the families will stand at different heights.
void leg(int family, float /*side*/, PartDraw& d) {
  switch (family) {
    case 0:
      d.C().box({0, -0.22f, 0}, {0.14f, 0.36f, 0.16f}, 0.04f);
      d.C().box({0, -0.63f, -0.02f}, {0.11f, 0.36f, 0.13f}, 0.03f);
      d.C().spike({0, -0.42f, 0.06f}, {0, -0.47f, 0.2f}, 0.05f, 4);
      ball(d.B(), {0, -0.42f, 0}, 0.07f);
      d.B().box({0, -0.9f, 0.06f}, {0.14f, 0.1f, 0.3f}, 0.03f);
      d.B().spike({0, -0.9f, 0.2f}, {0, -0.93f, 0.32f}, 0.05f, 4);
      break;
    case 1:
      ball(d.B(), {0, 0, 0}, 0.085f);
      d.C().cylinder({0, -0.42f, 0}, 0.08f, 0.09f, 0.38f, 12, true);
      d.C().cylinder({0, -0.8f, 0}, 0.085f, 0.075f, 0.36f, 12, true);
      ball(d.B(), {0, -0.43f, 0}, 0.09f);
      d.B().box({0, -0.89f, 0.05f}, {0.18f, 0.12f, 0.3f}, 0.045f);
      break;
    case 2:
      d.C().box({0, -0.22f, 0}, {0.22f, 0.36f, 0.24f}, 0.05f);
      d.C().box({0, -0.64f, 0}, {0.22f, 0.34f, 0.26f}, 0.05f);
      bar_x(d.J(), {0, -0.43f, 0}, 0.09f, 0.24f);
      d.B().box({0, -0.89f, 0.06f}, {0.27f, 0.12f, 0.4f}, 0.04f);
      break;
    case 3:
      ball(d.B(), {0, 0, 0}, 0.06f);
      tube(d.C(), {0, -0.04f, 0}, {0, -0.42f, 0}, 0.05f, 0.04f, 8);
      tube(d.C(), {0, -0.46f, 0}, {0, -0.88f, 0}, 0.045f, 0.035f, 8);
      ball(d.B(), {0, -0.44f, 0}, 0.055f);
      d.B().cylinder({0, -0.95f, 0.03f}, 0.1f, 0.08f, 0.06f, 16, true);
      break;
    case 4:
      d.C().cylinder({0, -0.42f, 0}, 0.085f, 0.1f, 0.38f, 14, true);
      d.C().cylinder({0, -0.76f, 0}, 0.09f, 0.085f, 0.28f, 14, true);
      d.J().torus({0, -0.44f, 0}, 0.08f, 0.03f, 12, 6);
      d.J().torus({0, -0.5f, 0}, 0.08f, 0.03f, 12, 6);
      d.B().box({0, -0.82f, 0}, {0.14f, 0.06f, 0.22f}, 0.02f);
      // Two short rollers lying across the foot. Their bottom is at -0.87 - 0.08 = -0.95, level
      // with the other families' soles.
      bar_x(d.B(), {0, -0.87f, 0.06f}, 0.08f, 0.1f, 16);
      bar_x(d.B(), {0, -0.87f, -0.06f}, 0.08f, 0.1f, 16);
      break;
    default:
      d.C().box({0, -0.22f, 0}, {0.17f, 0.36f, 0.19f}, 0.02f);
      d.C().box({0, -0.62f, 0.01f}, {0.17f, 0.34f, 0.2f}, 0.02f);
      bar_x(d.B(), {0, -0.42f, 0}, 0.07f, 0.2f);
      d.B().box({0, -0.87f, 0.05f}, {0.22f, 0.14f, 0.34f}, 0.03f);
      // Treads at z -0.06, 0.05 and 0.16 reach 0.02 below the foot and 0.005 past each side of it.
      for (int i = 0; i < 3; ++i) d.B().color({0.6f, 0.6f, 0.6f, 1}).box({0, -0.945f, -0.06f + 0.11f * i}, {0.23f, 0.03f, 0.04f});
      break;
  }
}

// Takes 0 as a third value of the side, for the hub between the halves. The exact comparison holds
// because the callers pass the literals 0, -1 and 1.
void wing(int style, float s, PartDraw& d) {
  if (s == 0.0f) {  // the hub on the back
    if (style == 0) {
      d.J().box({0, 0, 0}, {0.22f, 0.22f, 0.08f}, 0.03f);
    } else {
      d.C().box({0, 0, -0.04f}, {0.26f, 0.3f, 0.14f}, 0.05f);
      for (float f : {-1.0f, 1.0f}) {
        d.C().cylinder({f * 0.08f, -0.24f, -0.04f}, 0.06f, 0.045f, 0.1f, 10, true);
        // Sits in the nozzle's open-side end and hangs down to y -0.305, below the rim at -0.24.
        ball(d.G(), {f * 0.08f, -0.26f, -0.04f}, 0.045f);
      }
    }
    return;
  }
  if (style == 0) {
    // Three blades leave almost the same root and fan out upwards, level and downwards, all swept
    // back towards -z.
    d.C().spike({0, 0, 0}, {s * 0.78f, 0.5f, -0.16f}, 0.07f, 4);
    d.C().spike({0, -0.04f, 0}, {s * 0.88f, 0.16f, -0.2f}, 0.06f, 4);
    d.C().spike({0, -0.08f, 0}, {s * 0.66f, -0.18f, -0.16f}, 0.05f, 4);
    ball(d.J(), {0, 0, 0}, 0.065f);
  } else {
    // Mirroring the wing in x also reverses a turn about z, so the angle is multiplied by `s` and
    // both tips rise. The inner end lands near x 0 and the outer one near x 0.78, y 0.23, where
    // the tip pod is drawn. The placement is cleared because that pod uses the same builder.
    d.C().place({s * 0.38f, 0.1f, -0.06f}, glm::angleAxis(glm::radians(18.0f * s), Vec3(0, 0, 1)))
        .sphere({0, 0, 0}, {0.42f, 0.045f, 0.17f}, 2, true)
        .reset_place();
    d.C().cylinder({s * 0.76f, 0.18f, -0.06f}, 0.05f, 0.05f, 0.06f, 10, true);
    ball(d.G(), {s * 0.77f, 0.17f, -0.06f}, 0.045f);
  }
}

}  // namespace mf::art::robot_shapes
