#include "art/robot_part_draw.h"

#include <algorithm>

namespace mf::art {

bool PartDraw::has(SlotRole role) const { return std::find(roles_.begin(), roles_.end(), role) != roles_.end(); }

MeshBuilder& PartDraw::pick(SlotRole role) {
  // Fallbacks: glow to joint, joint to base, base to colour; each step darkens the shapes. Base
  // shapes are a shade darker, so a robot whose base and colour materials match stays two-tone.
  float tint = role == SlotRole::Base ? 0.8f : 1.0f;
  SlotRole r = role;
  while (!has(r)) {
    if (r == SlotRole::Colour) break;
    r = r == SlotRole::Glow ? SlotRole::Joint : r == SlotRole::Joint ? SlotRole::Base : SlotRole::Colour;
    tint *= 0.55f;
  }
  MeshBuilder& b = builders_[static_cast<std::size_t>(r)];
  b.color({tint, tint, tint, 1.0f});
  return b;
}

std::shared_ptr<const Mesh> PartDraw::build() {
  Mesh out;
  for (SlotRole role : roles_) {
    auto part = builders_[static_cast<std::size_t>(role)].build();
    const auto base = static_cast<std::uint32_t>(out.positions.size());
    const auto first = static_cast<std::uint32_t>(out.indices.size());
    out.positions.insert(out.positions.end(), part->positions.begin(), part->positions.end());
    out.normals.insert(out.normals.end(), part->normals.begin(), part->normals.end());
    out.colors.insert(out.colors.end(), part->colors.begin(), part->colors.end());
    out.uvs.insert(out.uvs.end(), part->uvs.begin(), part->uvs.end());
    for (std::uint32_t i : part->indices) out.indices.push_back(base + i);
    out.submeshes.push_back({first, static_cast<std::uint32_t>(out.indices.size()) - first});
  }
  out.compute_bounds();
  return std::make_shared<const Mesh>(std::move(out));
}

}  // namespace mf::art
