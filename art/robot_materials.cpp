/*
 * Makes the paints and detail materials used by the showroom robots. robot_materials builds new
 * objects on each call, so a caller may alter its set freely, while the joint and glow materials
 * are created once and shared by all who ask.
 */
#include "art/robot_materials.h"

#include "art/palette.h"

namespace mf::art {

namespace {
std::shared_ptr<Material> paint(std::string name, Vec4 colour, float gloss, float rim = 0.3f) {
  auto m = make_material(std::move(name), colour);
  m->set_float("_Glossiness", gloss);
  m->set_float("_Rim", rim);
  return m;
}
}  // namespace

std::vector<std::shared_ptr<Material>> robot_materials() {
  using palette::rgb;
  // Callers select by index, so the order is part of the interface; neon is appended last to land
  // on 7.
  std::vector<std::shared_ptr<Material>> out = {
      paint("crimson", rgb(214, 40, 56), 0.55f),
      paint("azure", rgb(48, 128, 240), 0.55f),
      paint("amber", rgb(255, 184, 28), 0.5f),
      paint("mint", rgb(70, 214, 150), 0.5f),
      paint("pearl", rgb(236, 238, 244), 0.7f),
      paint("tangerine", rgb(255, 120, 30), 0.5f),
      paint("graphite", rgb(62, 66, 78), 0.35f, 0.2f),
  };
  // Neon reads as lit tubing: a bright colour that glows on its own, with a strong rim.
  auto neon = paint("neon", rgb(40, 255, 220), 0.8f, 0.9f);
  neon->emissive = {0.1f, 0.75f, 0.65f, 0.0f};
  out.push_back(neon);
  return out;
}

std::shared_ptr<Material> robot_joint_material() {
  // Created on the first call and kept; changing it changes the joints of each robot using it.
  static auto m = paint("robot_joint", palette::rgb(38, 40, 48), 0.6f, 0.15f);
  return m;
}

std::shared_ptr<Material> robot_glow_material() {
  static auto m = [] {
    auto g = make_material("robot_glow", palette::rgb(70, 235, 255));
    g->emissive = {0.2f, 0.8f, 1.0f, 0.0f};
    g->unlit = true;
    return g;
  }();
  return m;
}

}  // namespace mf::art
