#pragma once
// Signed distance fields of glyph coverage bitmaps, for outlined, scalable text.

#include <vector>

namespace mf::gles {

// `coverage` is w x h values in 0..1 (0.5 is the edge). Returns bytes where 128 is the edge,
// 255 is `spread` pixels inside and 0 is `spread` pixels outside.
std::vector<unsigned char> distance_field(const std::vector<float>& coverage, int w, int h, float spread);

}  // namespace mf::gles
