/*
 * Keeps a material's named floats and its texture offsets per slot. Reads never insert: an unset
 * float gives the caller's fallback, an unset offset gives zero.
 */
#include "platform/render.h"

namespace mf {

float Material::get_float(std::string_view property, float fallback) const {
  auto it = floats.find(property);
  return it == floats.end() ? fallback : it->second;
}

void Material::set_float(std::string_view property, float value) {
  auto it = floats.find(property);
  if (it == floats.end())
    floats.emplace(std::string(property), value);
  else
    it->second = value;
}

Vec2 Material::get_texture_offset(std::string_view slot) const {
  // The main slot lives in its own field, so getter and setter must both single it out to agree.
  if (slot == "_MainTex") return texture_offset;
  auto it = other_offsets_.find(slot);
  return it == other_offsets_.end() ? Vec2(0.0f) : it->second;
}

void Material::set_texture_offset(std::string_view slot, Vec2 offset) {
  if (slot == "_MainTex") {
    texture_offset = offset;
    return;
  }
  auto it = other_offsets_.find(slot);
  if (it == other_offsets_.end())
    other_offsets_.emplace(std::string(slot), offset);
  else
    it->second = offset;
}

// Sets only name and colour; other members keep their defaults.
std::shared_ptr<Material> make_material(std::string name, Vec4 color) {
  auto m = std::make_shared<Material>();
  m->name = std::move(name);
  m->color = color;
  return m;
}

}  // namespace mf
