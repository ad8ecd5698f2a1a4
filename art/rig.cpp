/*
 * Draws small reusable pieces of units and weapons into a caller's mesh builder. Sizes derive from
 * the arguments, so a piece scales as a whole, and each function sets the builder's colour itself
 * except the rod, which uses the current one.
 */
#include "art/rig.h"

#include "art/palette.h"

namespace mf::art::parts {

void eyes(MeshBuilder& b, float y, float z, float spread, float r, bool angry) {
  for (float side : {-1.0f, 1.0f}) {
    const Vec3 c{side * spread * 0.5f, y, z};
    b.color(palette::kEyeWhite).sphere(c, {r, r * 1.1f, r * 0.7f}, 1, true);
    // The pupil shifts towards the nose and reaches z + 0.9r, past the white's 0.7r; the glint
    // reaches 1.01r, so neither is buried.
    b.color(palette::kPupil).sphere(c + Vec3(side * -0.15f * r, -0.05f * r, r * 0.55f), Vec3(r * 0.5f, r * 0.6f, r * 0.35f), 1, true);
    b.color(palette::kEyeWhite).sphere(c + Vec3(side * -0.05f * r + 0.18f * r, 0.25f * r, r * 0.85f), Vec3(r * 0.16f), 0);
    if (angry) {
      // The tilt flips with the side, so both brows drop towards the nose.
      const Quat tilt = glm::angleAxis(side * 0.45f, Vec3(0, 0, 1));
      const Vec3 h = tilt * Vec3(r * 1.1f, 0, 0);
      b.color(palette::kPupil).spike(c + Vec3(0, r * 1.15f, r * 0.3f) - h, c + Vec3(0, r * 1.15f, r * 0.3f) + h, r * 0.22f, 4);
    }
  }
}

void horn(MeshBuilder& b, Vec3 base, float side, float length, float radius, Vec4 colour) {
  // Two segments make the curve: out and up, then in and up to the tip.
  const Vec3 mid = base + Vec3(side * length * 0.45f, length * 0.45f, -length * 0.05f);
  const Vec3 tip = mid + Vec3(side * length * 0.1f, length * 0.55f, length * 0.1f);
  // Runs 15% past the bend, so the segments overlap instead of the first narrowing to a point
  // right there.
  b.color(colour).spike(base, mid + (mid - base) * 0.15f, radius, 6);
  b.color(colour).spike(mid, tip, radius * 0.62f, 6);
}

void teeth(MeshBuilder& b, float y, float z, float width, int count) {
  for (int i = 0; i < count; ++i) {
    // Centres each tooth in its slot: 4 teeth over width 1 sit at -0.375, -0.125, 0.125 and 0.375.
    const float x = (static_cast<float>(i) + 0.5f) / static_cast<float>(count) * width - width * 0.5f;
    const float w = width / static_cast<float>(count) * 0.42f;
    b.color(palette::kTooth).spike({x, y, z}, {x, y - w * 2.0f, z + w * 0.3f}, w, 4);
  }
}

void rod(MeshBuilder& b, Vec3 a, Vec3 c, float r) {
  const Vec3 axis = glm::normalize(c - a);
  // A nearly vertical axis switches the helper vector to x, as a cross product of parallel vectors
  // is zero and cannot be normalised. For the same reason a and c must differ.
  const Vec3 u = glm::normalize(glm::cross(axis, std::abs(axis.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0))) * r;
  const Vec3 v = glm::normalize(glm::cross(axis, u)) * r;
  const Vec3 ring[4] = {u, v, -u, -v};
  for (int i = 0; i < 4; ++i) {
    const Vec3 p = ring[i], q = ring[(i + 1) % 4];
    const Vec3 out = p + q;
    // Wound by hand: the builder's quad expects counter-clockwise seen from `out`.
    const Vec3 n = glm::cross(q - p, axis);
    if (glm::dot(n, out) < 0) b.quad(a + p, a + q, c + q, c + p);
    else b.quad(a + p, c + p, c + q, a + q);
  }
}

void arrow(MeshBuilder& b, float length, Vec4 shaft, Vec4 head, Vec4 feather) {
  b.color(shaft);
  rod(b, {0, 0, 0}, {0, 0, length * 0.82f}, length * 0.022f);
  // The head starts at 0.8 of the length while the shaft ends at 0.82, so no gap shows.
  b.color(head).spike({0, 0, length * 0.8f}, {0, 0, length}, length * 0.065f, 4);
  b.color(feather);
  for (float side : {-1.0f, 1.0f}) {
    const Vec3 a{0, 0, length * 0.02f}, c{0, 0, length * 0.2f}, d{side * length * 0.08f, 0, length * 0.0f};
    // Each fin is flat, so it is added in both windings to be visible from either side.
    b.triangle(a, c, d);
    b.triangle(a, d, c);
    const Vec3 e{0, side * length * 0.08f, 0};
    b.triangle(a, c, e);
    b.triangle(a, e, c);
  }
}

}  // namespace mf::art::parts
