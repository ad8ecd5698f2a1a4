/*
 * Keeps one family index per part kind and shows the matching objects. The change methods follow
 * one pattern: hide the old part, step the index, show the new one, turn its swatch drum to the
 * stored material and recheck for a complete set. Faces follow the head index and wings the body
 * index, so both are hidden before that index changes. start() has to run first, since it looks up
 * the part objects that the other methods show or hide.
 */
#include "showroom/menu_body.h"

#include "platform/animation.h"
#include "platform/app.h"
#include "platform/random.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "showroom/lights.h"
#include "showroom/menu_textures.h"
#include "showroom/robot_animator.h"

namespace mf::showroom {

using Anim = RobotAnimatorNames;

namespace {
constexpr std::string_view kRobotRoot = "Plinkazor";

void show(const Handle<GameObject>& o, bool shown) {
  if (o) o->set_active(shown);
}
}  // namespace

// In all five tables the middle column starts equal to the row number, so each family begins with
// the material of its own index. On untouched tables a preset therefore skips its four part loops
// and steps only the base.
MenuBody::MenuBody()
    : Shead(part_paths(kRobotRoot, kHead)),
      Sbody(part_paths(kRobotRoot, kBody)),
      Sarms(part_paths(kRobotRoot, kArms)),
      Slegs(part_paths(kRobotRoot, kLegs)),
      Sface(part_paths(kRobotRoot, kFace)),
      head_mat_index{{{1, 0, 0}, {1, 1, 3}, {1, 2, 2}, {3, 3, 0}, {0, 4, 2}, {2, 5, 3}}},
      arms_mat_index{{{2, 0, 1}, {0, 1, 2}, {1, 2, 0}, {2, 3, 1}, {2, 4, 0}, {2, 5, 0}}},
      body_mat_index{{{0, 0, 2}, {1, 1, 3}, {0, 2, 1}, {0, 3, 2}, {1, 4, 2}, {0, 5, 2}}},
      legs_mat_index{{{0, 0, 1}, {1, 1, 0}, {2, 2, 0}, {0, 3, 1}, {2, 4, 0}, {0, 5, 1}}},
      face_mat_index{{{1, 0, 2}, {0, 1, 0}, {0, 2, 3}, {0, 3, 2}, {0, 4, 2}, {1, 5, 0}}} {
  // The operations the customiser's buttons are bound to.
  const std::pair<const char*, void (MenuBody::*)()> operations[] = {
      {Names::kIncreaseHead, &MenuBody::increase_head},
      {Names::kDecreaseHead, &MenuBody::decrease_head},
      {Names::kIncreaseArms, &MenuBody::increase_arms},
      {Names::kDecreaseArms, &MenuBody::decrease_arms},
      {Names::kIncreaseBody, &MenuBody::increase_body},
      {Names::kDecreaseBody, &MenuBody::decrease_body},
      {Names::kIncreaseLegs, &MenuBody::increase_legs},
      {Names::kDecreaseLegs, &MenuBody::decrease_legs},
      {Names::kHeadMaterial, &MenuBody::head_material},
      {Names::kArmsMaterial, &MenuBody::arms_material},
      {Names::kBodyMaterial, &MenuBody::body_material},
      {Names::kLegsMaterial, &MenuBody::legs_material},
      {Names::kBaseTexture, &MenuBody::base_texture},
      {Names::kWingsOnOff, &MenuBody::wings_on_off},
      {Names::kWingsMaterial, &MenuBody::wings_material},
      {Names::kFaceOnOff, &MenuBody::face_on_off},
      {Names::kRandomize, &MenuBody::randomize},
      {Names::kDeactivateAll, &MenuBody::deactivate_all},
      {Names::kCheckSet, &MenuBody::check_set},
      {Names::kAssassin, &MenuBody::assassin},
      {Names::kBasic, &MenuBody::basic},
      {Names::kHeavy, &MenuBody::heavy},
      {Names::kLightPreset, &MenuBody::light_preset},
      {Names::kService, &MenuBody::service},
      {Names::kWork, &MenuBody::work},
      {Names::kNeonRobot, &MenuBody::neon_robot},
      {Names::kExitGame, &MenuBody::exit_game},
  };
  for (auto [name, op] : operations) expose(name, [this, op = op] { (this->*op)(); });
}

void MenuBody::start() {
  set_specials(false);
  base_mat_index = 6;
  base_material = material.size() > 6 ? material[6] : nullptr;
  point_drum(4, 6);
  Scene& s = scene();
  auto take = [&](PerFamily<std::string>& paths, PerFamily<Handle<GameObject>>& objects,
                  PerFamily<Handle<MeshRenderer>>& renderers, int i) {
    GameObject* o = s.find(paths[i]);
    objects[i] = o;
    renderers[i] = o ? o->get<MeshRenderer>() : nullptr;
  };
  for (int i = 0; i < kFamilies; ++i) {
    take(Shead, Ghead, Rhead, i);
    take(Sbody, Gbody, Rbody, i);
    take(Sarms, Garms, Rarms, i);
    take(Slegs, Glegs, Rlegs, i);
    take(Sface, Gface, Rface, i);
    // deactivate_all() hides wings only when the wings field is above 0, so every pair is hidden
    // here first.
    show(wings_a[i], false);
    show(wings_b[i], false);
  }
  deactivate_all();
  randomize();
  show(weapon_a, false);
  show(weapon_b, false);
  // randomize() may have shown a face for the head it drew, so that one is hidden again here.
  face = false;
  show(Gface[head], false);
}

void MenuBody::deactivate_all() {
  for (int i = 0; i < kFamilies; ++i) {
    show(Ghead[i], false);
    show(Gbody[i], false);
    show(Garms[i], false);
    show(Glegs[i], false);
    show(Gface[i], false);
  }
  // hide_shown_wings() reads the wings field to pick the pair, so it has to run before the reset
  // to 0.
  if (wings > 0) {
    hide_shown_wings();
    wings = 0;
    if (anim) anim->set_bool(Anim::kParamFly, false);
  }
}

void MenuBody::hide_shown_wings() {
  if (wings == 1) show(wings_a[body], false);
  if (wings == 2) show(wings_b[body], false);
}

// Shows the drawn parts without hiding the earlier ones, so those must already be hidden, as
// start() does through deactivate_all(). The upper bound of the range is exclusive, giving
// families 0 to 5.
void MenuBody::randomize() {
  if (wings > 0) {
    hide_shown_wings();
    wings = 0;
    if (anim) anim->set_bool(Anim::kParamFly, false);
  }
  head = Random::range(0, kFamilies);
  body = Random::range(0, kFamilies);
  arms = Random::range(0, kFamilies);
  legs = Random::range(0, kFamilies);
  show(Ghead[head], true);
  show(Gbody[body], true);
  show(Garms[arms], true);
  show(Glegs[legs], true);
  if (Random::range(0, 2) == 0) {
    show(Gface[head], true);
    face = true;
  } else {
    face = false;
  }
  point_drum(0, head_mat_index[head][1]);
  point_drum(1, arms_mat_index[arms][1]);
  point_drum(2, body_mat_index[body][1]);
  point_drum(3, legs_mat_index[legs][1]);
  check_set();
}

void MenuBody::check_set() {
  // Faces, wings and materials do not count. With even, independent draws, randomize() completes a
  // set in 6 of 1296 cases, or 1 in 216.
  if (head == arms && head == legs && head == body) {
    set_specials(true);
    if (anim) anim->set_integer(Anim::kParamRobot, head);
  } else {
    set_specials(false);
  }
}

void MenuBody::face_on_off() {
  face = !face;
  show(Gface[head], face);
}

void MenuBody::change_head(int goup) {
  // The face is picked by head, so the old one must go before head changes and the new one can
  // only appear afterwards.
  if (face) show(Gface[head], false);
  show(Ghead[head], false);
  head = wrap_family(head + goup);
  show(Ghead[head], true);
  point_drum(0, head_mat_index[head][1]);
  check_set();
  if (face) show(Gface[head], true);
}

void MenuBody::change_arms(int goup) {
  show(Garms[arms], false);
  arms = wrap_family(arms + goup);
  show(Garms[arms], true);
  point_drum(1, arms_mat_index[arms][1]);
  check_set();
}

void MenuBody::change_legs(int goup) {
  show(Glegs[legs], false);
  legs = wrap_family(legs + goup);
  show(Glegs[legs], true);
  point_drum(3, legs_mat_index[legs][1]);
  check_set();
}

void MenuBody::change_body(int goup) {
  // Needs the old body index, so it comes before the step; the wings field stays unchanged and
  // picks the pair to show for the new body.
  hide_shown_wings();
  show(Gbody[body], false);
  body = wrap_family(body + goup);
  show(Gbody[body], true);
  point_drum(2, body_mat_index[body][1]);
  check_set();
  if (wings == 1) show(wings_a[body], true);
  if (wings == 2) show(wings_b[body], true);
  wings_material();
}

void MenuBody::complete_set(int set) {
  deactivate_all();
  // Needed even after deactivate_all(), which clears this flag only when wings were shown.
  if (anim) anim->set_bool(Anim::kParamFly, false);
  head = body = arms = legs = set;
  show(Ghead[set], true);
  show(Gbody[set], true);
  show(Garms[set], true);
  show(Glegs[set], true);
  face = true;
  show(Gface[set], true);
  point_drum(0, head_mat_index[set][1]);
  point_drum(1, arms_mat_index[set][1]);
  point_drum(2, body_mat_index[set][1]);
  point_drum(3, legs_mat_index[set][1]);
  // The loop ends when the row holds material number set, so each step must advance that entry;
  // the selection is assigned above because the step methods take no family. A row already there
  // takes no step.
  while (head_mat_index[set][1] != set) {
    head_material();
    set_specials(true);
  }
  while (arms_mat_index[set][1] != set) {
    arms_material();
    set_specials(true);
  }
  while (body_mat_index[set][1] != set) {
    body_material();
    set_specials(true);
  }
  while (legs_mat_index[set][1] != set) {
    legs_material();
    set_specials(true);
  }
  while (base_mat_index != set) {
    base_texture();
    set_specials(true);
  }
}

void MenuBody::preset(int set) {
  complete_set(set);
  // complete_set() does not write the robot number itself, unlike check_set(), so the preset does
  // it here.
  if (anim) anim->set_integer(Anim::kParamRobot, set);
}

void MenuBody::neon_robot() {
  constexpr int kNeon = kMaterials - 1;
  // Recolours whichever parts are selected, from one family or several, to the last material.
  while (head_mat_index[head][1] != kNeon) {
    head_material();
    set_specials(true);
  }
  while (arms_mat_index[arms][1] != kNeon) {
    arms_material();
    set_specials(true);
  }
  while (body_mat_index[body][1] != kNeon) {
    body_material();
    set_specials(true);
  }
  while (legs_mat_index[legs][1] != kNeon) {
    legs_material();
    set_specials(true);
  }
  while (base_mat_index != kNeon) {
    base_texture();
    set_specials(true);
  }
  // This is a toggle, so a second press in a row finds the materials in place, takes no step and
  // still switches the lights back.
  if (GameObject* o = scene().find("lights"))
    if (auto* switcher = o->get<Lights>()) switcher->on_off_lights();
}

void MenuBody::exit_game() { App::quit(); }

void MenuBody::point_drum(int drum, int material_index) {
  // The bounds are tested before the element is read, so a short text_parts list or an empty drum
  // slot is skipped.
  if (drum < 0 || static_cast<std::size_t>(drum) >= text_parts.size() || !text_parts[drum]) return;
  if (auto* d = text_parts[drum]->get<MenuTextures>()) d->set_rotation(material_index);
}

void MenuBody::set_specials(bool interactable) {
  if (special1) special1->interactable = interactable;
  if (special2) special2->interactable = interactable;
}

}  // namespace mf::showroom
