// The customiser's material steps: colour materials per part, the shared base material and the
// wings, which wear the body's colour.
#include "platform/animation.h"
#include "platform/render.h"
#include "showroom/menubody.h"
#include "showroom/menutextures.h"

namespace mf::showroom {

// Works on a copy of the list, so the renderer gets the finished list in one assignment. Bad
// indices or a missing renderer leave it untouched.
void MenuBody::apply(MeshRenderer* renderer, int slot, int m) {
  if (!renderer || slot < 0 || m < 0 || static_cast<std::size_t>(m) >= material.size()) return;
  std::vector<std::shared_ptr<Material>> list = renderer->materials;
  // A list of one entry asked for slot 3 grows to four; the entries between hold null pointers.
  if (static_cast<std::size_t>(slot) >= list.size()) list.resize(static_cast<std::size_t>(slot) + 1);
  list[static_cast<std::size_t>(slot)] = material[static_cast<std::size_t>(m)];
  renderer->materials = std::move(list);
}

// Table and drum advance even if the renderer is missing, which lets the preset loops, which wait
// on the table, still move on. headmaterial relies on newmaterial keeping the index afterwards.
void MenuBody::step_colour(MaterialSlotTable& table, int family, PerFamily<Handle<MeshRenderer>>& renderers,
                           int drum) {
  newmaterial = next_material(table[family][1]);
  apply(renderers[family].get(), table[family][0], newmaterial);
  table[family][1] = newmaterial;
  point_drum(drum, newmaterial);
  ++material_steps;
}

void MenuBody::headmaterial() {
  step_colour(headmatindex, head, Rhead, 0);
  // The face wears its head's colour, shown or not.
  apply(Rface[head].get(), facematindex[head][0], newmaterial);
  facematindex[head][1] = newmaterial;
}

void MenuBody::armsmaterial() { step_colour(armsmatindex, arms, Rarms, 1); }

// The wings read the body's row, so they are painted after the step has updated it.
void MenuBody::bodymaterial() {
  step_colour(bodymatindex, body, Rbody, 2);
  wingsmaterial();
}

void MenuBody::legsmaterial() { step_colour(legsmatindex, legs, Rlegs, 3); }

// Hidden wings are not painted here, which is why wingsonoff and a body change call this again
// once a pair is shown.
void MenuBody::wingsmaterial() {
  const Handle<GameObject>* shown = wings == 1 ? &wings_a[body] : wings == 2 ? &wings_b[body] : nullptr;
  if (!shown || !*shown) return;
  apply((*shown)->get<MeshRenderer>(), 0, bodymatindex[body][1]);
}

// The base is shared, so one step paints the parts of all families and counts as a single material
// step.
void MenuBody::basetexture() {
  basematindx = next_material(basematindx);
  basematerial = material.size() > static_cast<std::size_t>(basematindx) ? material[basematindx] : nullptr;
  for (int i = 0; i < kFamilies; ++i) {
    apply(Rhead[i].get(), headmatindex[i][2], basematindx);
    apply(Rarms[i].get(), armsmatindex[i][2], basematindx);
    apply(Rbody[i].get(), bodymatindex[i][2], basematindx);
    apply(Rlegs[i].get(), legsmatindex[i][2], basematindx);
  }
  point_drum(4, basematindx);
  ++material_steps;
}

// The first block tests the old state, the other two the new one, so a press runs exactly one:
// from 1, wings becomes 2 and only the swap to B runs.
void MenuBody::wingsonoff() {
  int old = wings;
  wings = old + 1 > 2 ? 0 : old + 1;
  if (old == 0) {
    if (wings_a[body]) wings_a[body]->set_active(true);
    if (anim) {
      anim->set_bool("fly", true);
      anim->set_integer("idle", 0);
    }
    wingsmaterial();
  }
  if (wings == 2) {
    if (wings_a[body]) wings_a[body]->set_active(false);
    if (wings_b[body]) wings_b[body]->set_active(true);
    if (anim) {
      anim->set_bool("fly", true);
      anim->set_integer("idle", 0);
    }
    wingsmaterial();
  }
  if (wings == 0) {
    // The fly flag drops at once, while wings B stay visible until the routine hides them 0.9
    // seconds later.
    start_routine(wingsoff());
    if (anim) anim->set_bool("fly", false);
  }
}

Routine MenuBody::wingsoff() {
  // Copied before the wait, since body can point to another family by the time the routine
  // resumes.
  int landing_body = body;
  co_await wait_seconds(0.9f);
  if (wings_b[landing_body]) wings_b[landing_body]->set_active(false);
  wings = 0;
}

}  // namespace mf::showroom
