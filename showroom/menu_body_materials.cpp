// The customiser's material steps: colour materials per part, the shared base material and the
// wings, which wear the body's colour.
#include "platform/animation.h"
#include "platform/render.h"
#include "showroom/menu_body.h"
#include "showroom/menu_textures.h"
#include "showroom/robot_animator.h"

namespace mf::showroom {

using Anim = RobotAnimatorNames;

// Edits a copy of the renderer's list and assigns it back whole. A null renderer, a negative slot
// or an index outside the material list changes nothing.
void MenuBody::apply(MeshRenderer* renderer, int slot, int m) {
  if (!renderer || slot < 0 || m < 0 || static_cast<std::size_t>(m) >= material.size()) return;
  std::vector<std::shared_ptr<Material>> list = renderer->materials;
  // Slot 2 on a one-entry list grows it to three, with entry 1 left as a null pointer.
  if (static_cast<std::size_t>(slot) >= list.size()) list.resize(static_cast<std::size_t>(slot) + 1);
  list[static_cast<std::size_t>(slot)] = material[static_cast<std::size_t>(m)];
  renderer->materials = std::move(list);
}

// The table takes the new index even when apply had nothing to paint, so table and drum stay in
// step. The index also stays in new_material, which head_material reads next.
void MenuBody::step_colour(MaterialSlotTable& table, int family, PerFamily<Handle<MeshRenderer>>& renderers,
                           int drum) {
  new_material = next_material(table[family][1]);
  apply(renderers[family].get(), table[family][0], new_material);
  table[family][1] = new_material;
  point_drum(drum, new_material);
  ++material_steps;
}

void MenuBody::head_material() {
  step_colour(head_mat_index, head, Rhead, 0);
  // The face wears its head's colour, shown or not.
  apply(Rface[head].get(), face_mat_index[head][0], new_material);
  face_mat_index[head][1] = new_material;
}

void MenuBody::arms_material() { step_colour(arms_mat_index, arms, Rarms, 1); }

// The step comes first because the wings take the colour it has just written to the body's row.
void MenuBody::body_material() {
  step_colour(body_mat_index, body, Rbody, 2);
  wings_material();
}

void MenuBody::legs_material() { step_colour(legs_mat_index, legs, Rlegs, 3); }

// Paints just the pair on show, in slot 0 whatever the body's own colour slot is.
void MenuBody::wings_material() {
  const Handle<GameObject>* shown = wings == 1 ? &wings_a[body] : wings == 2 ? &wings_b[body] : nullptr;
  if (!shown || !*shown) return;
  apply((*shown)->get<MeshRenderer>(), 0, body_mat_index[body][1]);
}

// Repaints the parts of all families, hidden ones too, so a part shown later already wears the
// current base.
void MenuBody::base_texture() {
  base_mat_index = next_material(base_mat_index);
  base_material = material.size() > static_cast<std::size_t>(base_mat_index) ? material[base_mat_index] : nullptr;
  for (int i = 0; i < kFamilies; ++i) {
    apply(Rhead[i].get(), head_mat_index[i][2], base_mat_index);
    apply(Rarms[i].get(), arms_mat_index[i][2], base_mat_index);
    apply(Rbody[i].get(), body_mat_index[i][2], base_mat_index);
    apply(Rlegs[i].get(), legs_mat_index[i][2], base_mat_index);
  }
  point_drum(4, base_mat_index);
  ++material_steps;
}

// One block runs per press: 0 to 1 shows wings A, 1 to 2 swaps them for B, 2 to 0 starts the
// landing.
void MenuBody::wings_on_off() {
  int old = wings;
  wings = old + 1 > 2 ? 0 : old + 1;
  if (old == 0) {
    if (wings_a[body]) wings_a[body]->set_active(true);
    if (anim) {
      anim->set_bool(Anim::kParamFly, true);
      anim->set_integer(Anim::kParamIdle, 0);
    }
    wings_material();
  }
  if (wings == 2) {
    if (wings_a[body]) wings_a[body]->set_active(false);
    if (wings_b[body]) wings_b[body]->set_active(true);
    if (anim) {
      anim->set_bool(Anim::kParamFly, true);
      anim->set_integer(Anim::kParamIdle, 0);
    }
    wings_material();
  }
  if (wings == 0) {
    start_routine(wings_off());
    if (anim) anim->set_bool(Anim::kParamFly, false);
  }
}

Routine MenuBody::wings_off() {
  // The body may change during the wait, so the pair to hide is fixed by the body worn at the
  // start.
  int landing_body = body;
  co_await wait_seconds(0.9f);
  if (wings_b[landing_body]) wings_b[landing_body]->set_active(false);
  wings = 0;
}

}  // namespace mf::showroom
