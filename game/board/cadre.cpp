/*
 * Shows, hides and upgrades the unit models of one board cell and switches the cell's highlight.
 * Kinds count from 1 and the model list from 0, so lookups check the range and shift by one.
 * Showing a kind is the shared step: adding and upgrading both go through it, then record the
 * kind.
 */
#include "game/board/cadre.h"

#include <string>

#include "game/battle/monster.h"
#include "game/battle/players.h"
#include "game/battle/warrior.h"
#include "platform/log.h"
#include "platform/render.h"
#include "platform/scene.h"

namespace mf {

namespace {
GameObject* model_of(const std::vector<Handle<GameObject>>& models, int kind) {
  if (kind < 1 || static_cast<std::size_t>(kind) > models.size()) return nullptr;
  return models[static_cast<std::size_t>(kind - 1)].get();
}

Unit* unit_of(Family f, const std::vector<Handle<GameObject>>& models, int kind) {
  GameObject* model = model_of(models, kind);
  if (!model) return nullptr;
  if (f == Family::melee) return model->get<Monster>();
  return model->get<Warrior>();
}

// Kind 0 wraps to a huge index and fails the size check. The entry is emptied before the call, so
// the parts are made once even if the call leads back here.
void make_parts(Cadre::Side& side, int kind) {
  const auto k = static_cast<std::size_t>(kind - 1);
  if (k >= side.parts_later.size() || !side.parts_later[k]) return;
  auto make = std::move(side.parts_later[k]);
  side.parts_later[k] = nullptr;
  make();
}

void show(const std::vector<Handle<GameObject>>& models, int kind) {
  if (GameObject* model = model_of(models, kind)) model->set_active(true);
}
}  // namespace

Players* Cadre::players() const { return players_script.get(); }

MeshRenderer* Cadre::highlight() const { return object().get<MeshRenderer>(); }

void Cadre::color_cadre() {
  if (MeshRenderer* r = highlight()) r->set_enabled(true);
  Debug::log(Names::kLogEnabled + std::string(52, '.'));
}

void Cadre::hide_color_cadre() {
  if (MeshRenderer* r = highlight()) r->set_enabled(false);
}

bool Cadre::highlighted() const {
  MeshRenderer* r = highlight();
  return r && r->enabled();
}

void Cadre::hide_all(Family f) {
  for (auto& model : models(f))
    if (model) model->set_active(false);
}

void Cadre::show_kind(Family f, int k) {
  if (!is_kind(f, k)) return;
  make_parts(side(f), k);
  show(models(f), k);
  side(f).active = unit_of(f, models(f), k);
}

// The model is shown before the army is told, because unit(f) returns the unit that show_kind has
// just stored.
void Cadre::add_unit(Family f) {
  set_holds(f, true);
  show_kind(f, 1);
  set_kind(f, 1);
  if (Players* p = players()) p->add_to_list_active(f, unit(f));
}

bool Cadre::upgrade(Family f, int k) {
  if (k < 1 || k >= top_kind(f)) {
    Debug::log(Names::kLogEndUpgrade);
    return false;
  }
  // show_kind only switches models on, so the old one would stay visible beside the new.
  hide_all(f);
  show_kind(f, k + 1);
  set_kind(f, k + 1);
  return true;
}

}  // namespace mf
