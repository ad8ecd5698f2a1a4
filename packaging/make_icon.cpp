// Draws the game's icon at build time: two units of one kind merging into a stronger one, on a
// rounded tile. Writes a square RGBA PNG: make_icon FILE [SIZE].
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Colour {
  float r, g, b, a;
};

Colour mix(Colour a, Colour b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Coverage of a pixel by a shape given as a signed distance (negative inside), one pixel soft.
float coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

float rounded_square(float x, float y, float half, float radius) {
  float qx = std::abs(x) - half + radius, qy = std::abs(y) - half + radius;
  float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

float circle(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) - r; }

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: make_icon FILE [SIZE]\n");
    return 2;
  }
  const int size = argc > 2 ? std::atoi(argv[2]) : 256;
  if (size < 16 || size > 1024) {
    std::fprintf(stderr, "make_icon: SIZE must be 16 to 1024\n");
    return 2;
  }
  const float s = static_cast<float>(size);
  const Colour sky_top{0.20f, 0.45f, 0.85f, 1}, sky_bottom{0.10f, 0.18f, 0.40f, 1};
  const Colour green{0.35f, 0.80f, 0.35f, 1}, gold{1.00f, 0.78f, 0.20f, 1}, dark{0.05f, 0.07f, 0.12f, 1};
  std::vector<unsigned char> pixels(static_cast<std::size_t>(size) * size * 4);
  for (int py = 0; py < size; ++py) {
    for (int px = 0; px < size; ++px) {
      // Centred coordinates from -1 to 1, y down.
      float x = (px + 0.5f) / s * 2 - 1, y = (py + 0.5f) / s * 2 - 1;
      float pixel = 2.0f / s;
      Colour c{0, 0, 0, 0};
      auto paint = [&](Colour with, float distance) {
        float a = coverage(distance / pixel) * with.a;
        c = mix(c, {with.r, with.g, with.b, 1}, a);
        c.a = std::max(c.a, a);
      };
      paint(mix(sky_top, sky_bottom, (y + 1) / 2), rounded_square(x, y, 0.94f, 0.28f));
      // Two small units below, merging into the big gold one above.
      for (float side : {-1.0f, 1.0f}) {
        paint(dark, circle(x, y, side * 0.42f, 0.50f, 0.27f));
        paint(green, circle(x, y, side * 0.42f, 0.50f, 0.22f));
        paint(dark, circle(x, y, side * 0.42f - 0.06f, 0.45f, 0.04f));
        paint(dark, circle(x, y, side * 0.42f + 0.06f, 0.45f, 0.04f));
      }
      paint(dark, circle(x, y, 0.0f, -0.22f, 0.44f));
      paint(gold, circle(x, y, 0.0f, -0.22f, 0.38f));
      paint(dark, circle(x, y, -0.13f, -0.30f, 0.06f));
      paint(dark, circle(x, y, 0.13f, -0.30f, 0.06f));
      // A plus between them: the merge.
      float bar = std::min(rounded_square(x / 0.6f, (y - 0.30f) / 0.16f, 0.2f, 0.05f),
                           rounded_square(x / 0.16f, (y - 0.30f) / 0.6f, 0.2f, 0.05f)) * 0.16f;
      paint({1, 1, 1, 1}, bar);
      unsigned char* out = &pixels[(static_cast<std::size_t>(py) * size + px) * 4];
      out[0] = static_cast<unsigned char>(std::lround(c.r * 255));
      out[1] = static_cast<unsigned char>(std::lround(c.g * 255));
      out[2] = static_cast<unsigned char>(std::lround(c.b * 255));
      out[3] = static_cast<unsigned char>(std::lround(c.a * 255));
    }
  }
  if (!stbi_write_png(argv[1], size, size, 4, pixels.data(), size * 4)) {
    std::fprintf(stderr, "make_icon: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
