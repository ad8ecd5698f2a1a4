/*
 * Turns a glyph's coverage into a signed distance field stored as bytes. The bitmap is split at
 * 0.5 into inside and outside pixels, squared_distance runs once for each set, and the two results
 * are joined into one distance per pixel. Each run goes over the columns and then the rows, one
 * transform_1d call per line, with scratch buffers shared by the calls.
 */
#include "platform/backends/gles/distance_field.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace mf::gles {
namespace {

constexpr float kFar = 1e10f;

// One row or column of the exact squared distance transform: the lower envelope of the
// parabolas rooted at the seeds (pixels with a finite value).
void transform_1d(const float* f, float* d, int n, std::vector<int>& v, std::vector<float>& z) {
  // k is the top of the envelope, -1 while it is empty. v holds the parabolas' roots from left to
  // right and z the position from which each one is the lowest.
  int k = -1;
  for (int q = 0; q < n; ++q) {
    if (f[q] >= kFar) continue;
    float s = -kFar;
    while (k >= 0) {
      const int p = v[static_cast<std::size_t>(k)];
      // Where the parabolas rooted at q and p cross. With f zero at both, p = 2 and q = 6 give (36
      // - 4) / 8 = 4, halfway between.
      s = ((f[q] + static_cast<float>(q * q)) - (f[p] + static_cast<float>(p * p))) / static_cast<float>(2 * (q - p));
      // A crossing at or before the top parabola's own start means the new one hides it
      // completely, so it is popped and the one below is tried.
      if (s > z[static_cast<std::size_t>(k)]) break;
      --k;
    }
    if (k < 0) s = -kFar;
    ++k;
    v[static_cast<std::size_t>(k)] = q;
    z[static_cast<std::size_t>(k)] = s;
  }
  // A line without seeds stays at kFar, so the row pass skips a column that had none.
  if (k < 0) {
    std::fill(d, d + n, kFar);
    return;
  }
  // The end mark stops the walk below at the last parabola; it is why z needs one entry more than
  // v.
  z[static_cast<std::size_t>(k) + 1] = kFar;
  int j = 0;
  for (int q = 0; q < n; ++q) {
    while (z[static_cast<std::size_t>(j) + 1] < static_cast<float>(q)) ++j;
    const int p = v[static_cast<std::size_t>(j)];
    d[q] = static_cast<float>((q - p) * (q - p)) + f[p];
  }
}

// Squared distance from every pixel to the nearest pixel where `seed` is true.
std::vector<float> squared_distance(const std::vector<bool>& seed, int w, int h) {
  std::vector<float> grid(seed.size());
  for (std::size_t i = 0; i < seed.size(); ++i) grid[i] = seed[i] ? 0.0f : kFar;
  const int n = std::max(w, h);
  std::vector<float> f(static_cast<std::size_t>(n)), d(static_cast<std::size_t>(n));
  std::vector<int> v(static_cast<std::size_t>(n));
  std::vector<float> z(static_cast<std::size_t>(n) + 1);
  for (int x = 0; x < w; ++x) {
    for (int y = 0; y < h; ++y) f[static_cast<std::size_t>(y)] = grid[static_cast<std::size_t>(y) * w + x];
    transform_1d(f.data(), d.data(), h, v, z);
    for (int y = 0; y < h; ++y) grid[static_cast<std::size_t>(y) * w + x] = d[static_cast<std::size_t>(y)];
  }
  // The rows start from the column results, so the two squares add up: a seed 3 across and 4 down
  // gives 9 + 16 = 25.
  for (int y = 0; y < h; ++y) {
    float* row = &grid[static_cast<std::size_t>(y) * w];
    std::copy(row, row + w, f.begin());
    transform_1d(f.data(), d.data(), w, v, z);
    std::copy(d.begin(), d.begin() + w, row);
  }
  return grid;
}

}  // namespace

std::vector<unsigned char> distance_field(const std::vector<float>& coverage, int w, int h, float spread) {
  std::vector<bool> inside(coverage.size()), outside(coverage.size());
  for (std::size_t i = 0; i < coverage.size(); ++i) {
    inside[i] = coverage[i] >= 0.5f;
    outside[i] = !inside[i];
  }
  const std::vector<float> to_inside = squared_distance(inside, w, h);
  const std::vector<float> to_outside = squared_distance(outside, w, h);
  std::vector<unsigned char> out(coverage.size());
  for (std::size_t i = 0; i < coverage.size(); ++i) {
    // Pixel-centre distances, nudged by the coverage so edges land between pixels smoothly.
    float d = inside[i] ? std::sqrt(to_outside[i]) - 0.5f : -(std::sqrt(to_inside[i]) - 0.5f);
    // Only pixels within one pixel of the edge are nudged. Coverage 0.75 next to an outside pixel
    // gives 0.5 + 0.2 = 0.7, which at spread 6 becomes byte 142.
    d += (coverage[i] - 0.5f) * 0.8f * (std::abs(d) < 1.0f ? 1.0f : 0.0f);
    const float v = 0.5f + 0.5f * std::clamp(d / spread, -1.0f, 1.0f);
    out[i] = static_cast<unsigned char>(std::lround(v * 255.0f));
  }
  return out;
}

}  // namespace mf::gles
