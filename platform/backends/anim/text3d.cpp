#include "platform/text3d.h"

#include <algorithm>

namespace mf {

namespace {
std::vector<Text3D*>& registry() {
  static std::vector<Text3D*> texts;
  return texts;
}
}  // namespace

Text3D::Text3D() { registry().push_back(this); }

Text3D::~Text3D() {
  auto& r = registry();
  // Coin texts die oldest first (each a fixed time after its spawn), so this finds them early.
  auto it = std::find(r.begin(), r.end(), this);
  if (it != r.end()) r.erase(it);
}

const std::vector<Text3D*>& Text3D::live() { return registry(); }

Vec3 Text3D::anchor_world_position() const {
  const Transform& t = transform();
  return t.position() + t.rotation() * Vec3(anchored_position, 0.0f);
}

int Text3D::line_count() const {
  if (text.empty()) return 0;
  return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

}  // namespace mf
