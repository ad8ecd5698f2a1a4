/*
 * Builds the arrow and coin as child objects under a given root. Mesh and material are function
 * statics, made on the first call and shared by every later one, so a change to either shows on
 * all instances.
 */
#include "art/props.h"

#include "art/mesh_builder.h"
#include "art/palette.h"
#include "platform/scene.h"
#include "art/rig.h"

namespace mf::art {
namespace {

std::shared_ptr<Material> prop_material(std::string name, float gloss) {
  auto m = make_material(std::move(name), palette::kWhite);
  m->set_float("_Glossiness", gloss);
  return m;
}

}  // namespace

void build_arrow(GameObject& root) {
  static const std::shared_ptr<const Mesh> mesh = [] {
    MeshBuilder b;
    // Shifts the 0.9 long arrow back by half, so it spans z from -0.45 to 0.45 around the root.
    b.place({0, 0, -0.45f});
    parts::arrow(b, 0.9f, palette::kWood, palette::kSteel, palette::kFeather);
    return b.build();
  }();
  static const std::shared_ptr<Material> material = prop_material("arrow", 0.4f);
  GameObject& o = root.scene().create("ArrowMesh", &root);
  // Copied once, so set the root's layer before calling.
  o.layer = root.layer;
  o.add<MeshRenderer>(mesh, std::vector{material}).cast_shadow = false;
}

void build_coin(GameObject& root) {
  static const std::shared_ptr<const Mesh> mesh = [] {
    MeshBuilder b;
    // Standing upright: the disc's axis along z, so its face looks at -z.
    b.place({0, 0, 0}, glm::angleAxis(glm::radians(90.0f), Vec3(1, 0, 0)));
    // Thickness grows from 0.08 to 0.1 to 0.12, each centred, so every smaller piece stands 0.01
    // proud on both faces. The quarter turn sets the bar's 0.22 side upright.
    b.color(palette::kGoldDark).cylinder({0, -0.04f, 0}, 0.25f, 0.25f, 0.08f, 16);
    b.color(palette::kGold).cylinder({0, -0.05f, 0}, 0.2f, 0.2f, 0.1f, 16);
    b.color(palette::lighter(palette::kGold, 0.4f)).box({0, -0.06f, 0}, {0.06f, 0.12f, 0.22f}, 0.3f);
    return b.build();
  }();
  static const std::shared_ptr<Material> material = [] {
    auto m = prop_material("coin", 0.8f);
    m->emissive = {0.12f, 0.08f, 0.0f, 0};
    return m;
  }();
  GameObject& o = root.scene().create("CoinMesh", &root);
  o.layer = root.layer;
  o.add<MeshRenderer>(mesh, std::vector{material}).cast_shadow = false;
}

}  // namespace mf::art
