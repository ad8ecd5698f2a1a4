/*
 * Turns a choice of families into scene objects with meshes and materials. One slot table gives
 * both the order of a part's sub-meshes and the order of its material list, so the two always have
 * to be taken from the same roles. build_part() creates and dresses the part object first, then
 * places it and adds limbs or wings, because limbs copy the material list their parent already
 * has. Meshes come from a cache shared by all robots, while objects and material lists are made
 * anew for each one. After a material swap, RobotMaterialFollower copies the parent's list down
 * again.
 */
#include "art/robot_parts.h"

#include <algorithm>
#include <map>
#include <string>

#include "art/robot_materials.h"
#include "art/robot_part_draw.h"
#include "art/robot_rig.h"
#include "platform/scene.h"

namespace mf::art {

namespace {

using R = SlotRole;
constexpr R C = R::Colour, B = R::Base, J = R::Joint, G = R::Glow;

// Slot orders per kind and family (A, B, H, L, S, W).
const std::array<std::array<std::vector<SlotRole>, kRobotFamilies>, kRobotKinds> kSlots = {{
    /* head */ {{{B, C}, {J, C, G, B}, {G, C, B}, {B, G, J, C}, {C, G, B}, {J, G, C, B}}},
    /* body */ {{{C, G, B}, {J, C, G, B}, {C, B}, {C, G, B}, {J, C, B}, {C, J, B}}},
    /* arms */ {{{J, B, C}, {C, J, B}, {B, C}, {J, B, C}, {B, J, C}, {B, J, C}}},
    /* legs */ {{{C, B}, {B, C}, {B, J, C}, {C, B}, {B, J, C}, {C, B}}},
    /* face */ {{{G, C}, {C, G}, {C, G}, {C, G}, {C, G}, {G, C}}},
}};
// Indexed by wing style. Colour comes first in both, so a body's colour goes into slot 0 whichever
// style is shown.
const std::array<std::vector<SlotRole>, 2> kWingSlots = {{{C, J}, {C, G}}};

// In the order of RobotKind. The names go into the mesh keys and, followed by "_", into the object
// names by which robot_part_names() sorts the parts.
constexpr std::array<const char*, kRobotKinds> kKindNames = {"HEAD", "BODY", "ARMS", "LEGS", "FACE"};
constexpr std::array<const char*, kRobotFamilies> kLetters = {"A", "B", "H", "L", "S", "W"};

using Draw = void (*)(int, PartDraw&);
using DrawSide = void (*)(int, float, PartDraw&);

// Meshes are the same for every robot: built once per part and shared.
std::shared_ptr<const Mesh> cached_mesh(const std::string& key, const std::vector<SlotRole>& roles,
                                        const std::function<void(PartDraw&)>& draw) {
  // The key alone decides: a second call with the same key gets the first mesh and `draw` isn't
  // run. So the key has to differ wherever the roles or the shapes do.
  static std::map<std::string, std::shared_ptr<const Mesh>> cache;
  // Creates an empty entry for a new key. If drawing throws, the entry stays null and the next
  // call tries again.
  auto& slot = cache[key];
  if (!slot) {
    PartDraw d(roles);
    draw(d);
    slot = d.build();
  }
  return slot;
}

// Returns one material per role in slot order, so entry i paints sub-mesh i. at() throws if the
// list is too short for the colour or the base material; a negative colour becomes a huge index
// and throws too.
std::vector<std::shared_ptr<Material>> slot_materials(const std::vector<SlotRole>& roles,
                                                      const std::vector<std::shared_ptr<Material>>& materials,
                                                      int colour) {
  std::vector<std::shared_ptr<Material>> out;
  for (SlotRole role : roles) {
    switch (role) {
      case R::Colour: out.push_back(materials.at(static_cast<std::size_t>(colour))); break;
      case R::Base: out.push_back(materials.at(kRobotBaseMaterial)); break;
      case R::Joint: out.push_back(robot_joint_material()); break;
      case R::Glow: out.push_back(robot_glow_material()); break;
    }
  }
  return out;
}

MeshRenderer& dress(GameObject& o, std::shared_ptr<const Mesh> mesh, std::vector<std::shared_ptr<Material>> materials) {
  auto& r = o.add<MeshRenderer>(std::move(mesh), std::move(materials));
  // Shadows are off for each piece; build_part() turns one back on for the legs.
  r.cast_shadow = false;
  return r;
}

// A child drawn with its parent's material list.
GameObject& limb(GameObject& parent, const char* name, Vec3 at, std::shared_ptr<const Mesh> mesh) {
  GameObject& o = parent.scene().create(name, &parent);
  o.layer = parent.layer;
  o.transform().local_position = at;
  dress(o, std::move(mesh), parent.get<MeshRenderer>()->materials);
  o.add<RobotMaterialFollower>();
  return o;
}

// For example "ARMSHL" is the heavy left arm, and "ARMSH", with an empty piece, is the bar between
// the arms.
std::string key(RobotKind kind, int family, const char* piece) {
  return std::string(kKindNames[static_cast<std::size_t>(kind)]) + kLetters[static_cast<std::size_t>(family)] + piece;
}

GameObject& wings(GameObject& body, int style, const std::vector<std::shared_ptr<Material>>& materials, int colour) {
  const auto& roles = kWingSlots[static_cast<std::size_t>(style)];
  GameObject& w = body.scene().create(style == 0 ? "WINGS_A" : "WINGS_B", &body);
  w.layer = body.layer;
  w.transform().local_position = robot_rig::kWingRoot;
  // The wing object itself draws only the hinge; its material list is what the customiser paints.
  dress(w, cached_mesh(std::string("WING") + std::to_string(style) + "hub", roles,
                       [&](PartDraw& d) { robot_shapes::wing(style, 0.0f, d); }),
        slot_materials(roles, materials, colour));
  for (float side : {-1.0f, 1.0f}) {
    auto mesh = cached_mesh(std::string("WING") + std::to_string(style) + (side < 0 ? "L" : "R"), roles,
                            [&](PartDraw& d) { robot_shapes::wing(style, side, d); });
    limb(w, side < 0 ? "L" : "R", {side * robot_rig::kWingSpread, 0, 0}, mesh);
  }
  // Both styles are built under every body and start hidden, to be switched on through wings_a and
  // wings_b.
  w.set_active(false);
  return w;
}

// `family` must be 0 to 5: it indexes the letter table and the result arrays directly, without the
// clamp in robot_slot_roles().
GameObject* build_part(GameObject& root, RobotKind kind, int family,
                       const std::vector<std::shared_ptr<Material>>& materials, int colour, RobotParts& out) {
  const auto& roles = robot_slot_roles(kind, family);
  std::string name = std::string(kKindNames[static_cast<std::size_t>(kind)]) + "_" + kLetters[static_cast<std::size_t>(family)];
  GameObject& o = root.scene().create(name, &root);
  o.layer = root.layer;
  auto mats = slot_materials(roles, materials, colour);
  // In the order of RobotKind. Arms and Legs get their middle piece here, yoke and pelvis; the
  // limbs follow in the switch below.
  static constexpr std::array<Draw, kRobotKinds> kMain = {robot_shapes::head, robot_shapes::body, robot_shapes::yoke,
                                                          robot_shapes::pelvis, robot_shapes::face};
  dress(o, cached_mesh(key(kind, family, ""), roles, [&](PartDraw& d) { kMain[static_cast<std::size_t>(kind)](family, d); }),
        mats);
  switch (kind) {
    case RobotKind::Head:
    case RobotKind::Face: o.transform().local_position = robot_rig::kNeck; break;
    case RobotKind::Body:
      o.transform().local_position = robot_rig::kHip;
      out.wings_a[static_cast<std::size_t>(family)] = &wings(o, 0, materials, colour);
      out.wings_b[static_cast<std::size_t>(family)] = &wings(o, 1, materials, colour);
      break;
    case RobotKind::Arms: {
      o.transform().local_position = robot_rig::kShoulders;
      for (float side : {-1.0f, 1.0f}) {
        auto mesh = cached_mesh(key(kind, family, side < 0 ? "L" : "R"), roles,
                                [&](PartDraw& d) { robot_shapes::arm(family, side, d); });
        limb(o, side < 0 ? "L" : "R", {side * robot_rig::kShoulderSpread, 0, 0}, mesh);
      }
      break;
    }
    // The part object keeps its default position, and only the limbs are moved to the hip joints.
    // The clips count on this by using a zero rest position for legs.
    case RobotKind::Legs: {
      for (float side : {-1.0f, 1.0f}) {
        auto mesh = cached_mesh(key(kind, family, side < 0 ? "L" : "R"), roles,
                                [&](PartDraw& d) { robot_shapes::leg(family, side, d); });
        Vec3 joint = robot_rig::kLegJoint;
        limb(o, side < 0 ? "L" : "R", {side * joint.x, joint.y, joint.z}, mesh);
      }
      // The legs carry the robot's one blob shadow.
      auto* r = o.get<MeshRenderer>();
      r->cast_shadow = true;
      r->shadow_radius = 0.55f;
      break;
    }
  }
  out.parts[static_cast<std::size_t>(kind)][static_cast<std::size_t>(family)] = &o;
  return &o;
}

}  // namespace

const std::vector<SlotRole>& robot_slot_roles(RobotKind kind, int family) {
  // The reference points into a constant table that lasts for the whole program, so PartDraw can
  // hold on to it. Families out of range get the nearest valid one.
  return kSlots[static_cast<std::size_t>(kind)][static_cast<std::size_t>(std::clamp(family, 0, kRobotFamilies - 1))];
}

// Glow on head B, whose slots are J, C, G, B, gives 2; Joint on heavy arms gives -1.
int robot_slot_of(RobotKind kind, int family, SlotRole role) {
  const auto& roles = robot_slot_roles(kind, family);
  auto it = std::find(roles.begin(), roles.end(), role);
  return it == roles.end() ? -1 : static_cast<int>(it - roles.begin());
}

RobotParts build_robot_parts(GameObject& root, const std::vector<std::shared_ptr<Material>>& materials) {
  RobotParts out;
  for (int f = 0; f < kRobotFamilies; ++f)
    for (RobotKind kind : {RobotKind::Legs, RobotKind::Body, RobotKind::Arms, RobotKind::Head, RobotKind::Face})
      build_part(root, kind, f, materials, f, out);
  return out;
}

RobotParts build_robot(GameObject& root, const RobotLook& look, const std::vector<std::shared_ptr<Material>>& materials,
                       int colour) {
  RobotParts out;
  auto one = [&](RobotKind kind, int family) {
    // Skips a kind left out with -1, or any other family out of range, and leaves its entry in
    // `out` null.
    if (family < 0 || family >= kRobotFamilies) return;
    // Without a valid colour each part wears the material of its own family, so a mixed robot is
    // multicoloured.
    build_part(root, kind, family, materials, colour >= 0 && colour < kRobotMaterialCount ? colour : family, out);
  };
  one(RobotKind::Legs, look.legs);
  one(RobotKind::Body, look.body);
  one(RobotKind::Arms, look.arms);
  one(RobotKind::Head, look.head);
  one(RobotKind::Face, look.face);
  return out;
}

void RobotMaterialFollower::update() {
  GameObject* parent = object().parent();
  if (!parent) return;
  auto* mine = get<MeshRenderer>();
  auto* theirs = parent->get<MeshRenderer>();
  // Compares the lists by pointer and copies only after a swap, so an unchanged limb costs no
  // allocation per update. Edits inside a shared material need no copy.
  if (mine && theirs && mine->materials != theirs->materials) mine->materials = theirs->materials;
}

}  // namespace mf::art
