/*
 * Keeps a process-wide table from sprite name to a model builder and its view, and turns a model's
 * flat part list into scene objects. A model is built on the first request for it and then kept in
 * its entry, so later requests get the same object. Parts name their parent by index, and the list
 * is walked forward when objects are made, so a parent must stand before its children. The top
 * part and the rest can also be made in two steps, top first.
 */
#include <map>
#include <optional>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render.h"
#include "platform/scene.h"

namespace mf::Pictures {
namespace {
struct Entry {
  std::function<Model()> build;
  PictureView view;
  std::optional<Model> model;
};
std::map<std::string, Entry, std::less<>>& registry() {
  static std::map<std::string, Entry, std::less<>> entries;
  return entries;
}
}  // namespace

void register_model(std::string sprite, std::function<Model()> build, PictureView view) {
  // Registering a sprite again replaces its entry and destroys a model already built, so a pointer
  // from an earlier model() call must not outlive this.
  registry()[std::move(sprite)] = Entry{std::move(build), view, std::nullopt};
}

bool has(std::string_view sprite) { return registry().find(sprite) != registry().end(); }

const Model* model(std::string_view sprite) {
  auto it = registry().find(sprite);
  if (it == registry().end()) return nullptr;
  if (!it->second.model) it->second.model = it->second.build();
  // Map nodes never move, so the pointer survives registration of other sprites.
  return &*it->second.model;
}

const PictureView* view(std::string_view sprite) {
  auto it = registry().find(sprite);
  return it == registry().end() ? nullptr : &it->second.view;
}

}  // namespace mf::Pictures

namespace mf {

int Model::add(ModelPart part) {
  parts.push_back(std::move(part));
  return static_cast<int>(parts.size() - 1);
}

Mat4 Model::part_matrix(int index) const {
  Mat4 m(1.0f);
  for (int i = index; i >= 0; i = parts[static_cast<std::size_t>(i)].parent) {
    const ModelPart& p = parts[static_cast<std::size_t>(i)];
    const Mat4 local = glm::translate(Mat4(1.0f), p.position) * glm::mat4_cast(p.rotation) * glm::scale(Mat4(1.0f), p.scale);
    // Ancestors multiply from the left: for a chain 0, 1, 2, m goes L2, L1*L2, L0*L1*L2. A
    // negative index gives the identity.
    m = local * m;
  }
  return m;
}

namespace {
GameObject& make_part(const ModelPart& p, GameObject& parent, int layer) {
  GameObject& o = parent.scene().create(p.name, &parent);
  o.layer = layer;
  o.transform().local_position = p.position;
  o.transform().local_rotation = p.rotation;
  o.transform().local_scale = p.scale;
  if (p.mesh) {
    auto& r = o.add<MeshRenderer>(p.mesh, p.materials);
    r.cast_shadow = p.cast_shadow;
    r.shadow_radius = p.shadow_radius;
    r.simple_mesh = p.simple_mesh;
    r.simple_below = p.simple_below;
  }
  if (!p.active) o.set_active(false);
  return o;
}

// Parts from `first` on; made[i] is part i once made, roots go under `root`.
void make_parts(const std::vector<ModelPart>& parts, std::size_t first, GameObject& root,
                std::vector<GameObject*>& made) {
  for (std::size_t i = first; i < parts.size(); ++i) {
    const ModelPart& p = parts[i];
    GameObject* parent = p.parent >= 0 ? made[static_cast<std::size_t>(p.parent)] : &root;
    made[i] = &make_part(p, *parent, root.layer);
  }
}
}  // namespace

void Model::instantiate(GameObject& root) const {
  std::vector<GameObject*> made(parts.size(), nullptr);
  make_parts(parts, 0, root, made);
}

GameObject& Model::instantiate_top(GameObject& root) const {
  if (parts.empty()) return root;
  return make_part(parts.front(), root, root.layer);
}

void Model::instantiate_below(GameObject& top) const {
  if (parts.empty()) return;
  std::vector<GameObject*> made(parts.size(), nullptr);
  made[0] = &top;
  // Slot 0 holds the existing top, so its children attach to it. Further root parts become its
  // siblings, or its children if it has no parent.
  GameObject& root = top.parent() ? *top.parent() : top;
  make_parts(parts, 1, root, made);
}

}  // namespace mf
