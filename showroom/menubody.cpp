/*
 * Switches the visible parts of the robot and keeps the swatch drums, wings and special buttons in
 * line with them. The index of the shown family selects the object, the renderer and the row of
 * the material table alike, so a change hides the old object before it moves the index. Presets
 * and the neon robot have no painting code of their own: they repeat the single material steps
 * until the tables hold the wanted index. start has to run first, because it fills the object and
 * renderer handles the other operations use.
 */
#include "showroom/menubody.h"

#include "platform/animation.h"
#include "platform/app.h"
#include "platform/random.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "showroom/lights.h"
#include "showroom/menutextures.h"

namespace mf::showroom {

namespace {
constexpr std::string_view kRobotRoot = "Plinkazor";

// An empty handle is skipped, so a part the scene lacks does not stop the others from switching.
void show(const Handle<GameObject>& o, bool shown) {
  if (o) o->set_active(shown);
}
}  // namespace

// Row 3 of headmatindex, {3, 3, 0}, means colour slot 3, current colour 3 and base slot 0. In all
// five tables the current colour starts as the family's own number, which is also the colour
// completeset steps towards.
menubody::menubody()
    : Shead(part_paths(kRobotRoot, kHead)),
      Sbody(part_paths(kRobotRoot, kBody)),
      Sarms(part_paths(kRobotRoot, kArms)),
      Slegs(part_paths(kRobotRoot, kLegs)),
      Sface(part_paths(kRobotRoot, kFace)),
      headmatindex{{{1, 0, 0}, {1, 1, 3}, {1, 2, 2}, {3, 3, 0}, {0, 4, 2}, {2, 5, 3}}},
      armsmatindex{{{2, 0, 1}, {0, 1, 2}, {1, 2, 0}, {2, 3, 1}, {2, 4, 0}, {2, 5, 0}}},
      bodymatindex{{{0, 0, 2}, {1, 1, 3}, {0, 2, 1}, {0, 3, 2}, {1, 4, 2}, {0, 5, 2}}},
      legsmatindex{{{0, 0, 1}, {1, 1, 0}, {2, 2, 0}, {0, 3, 1}, {2, 4, 0}, {0, 5, 1}}},
      facematindex{{{1, 0, 2}, {0, 1, 0}, {0, 2, 3}, {0, 3, 2}, {0, 4, 2}, {1, 5, 0}}} {
  // The operations the customiser's buttons are bound to.
  const std::pair<const char*, void (menubody::*)()> operations[] = {
      {"increasehead", &menubody::increasehead}, {"decreasehead", &menubody::decreasehead},
      {"increasearms", &menubody::increasearms}, {"decreasearms", &menubody::decreasearms},
      {"increasebody", &menubody::increasebody}, {"decreasebody", &menubody::decreasebody},
      {"increaselegs", &menubody::increaselegs}, {"decreaselegs", &menubody::decreaselegs},
      {"headmaterial", &menubody::headmaterial}, {"armsmaterial", &menubody::armsmaterial},
      {"bodymaterial", &menubody::bodymaterial}, {"legsmaterial", &menubody::legsmaterial},
      {"basetexture", &menubody::basetexture},   {"wingsonoff", &menubody::wingsonoff},
      {"wingsmaterial", &menubody::wingsmaterial}, {"faceonoff", &menubody::faceonoff},
      {"randomize", &menubody::randomize},       {"deactivateall", &menubody::deactivateall},
      {"checkset", &menubody::checkset},         {"assasin", &menubody::assasin},
      {"basic", &menubody::basic},               {"heavy", &menubody::heavy},
      {"rlight", &menubody::rlight},             {"service", &menubody::service},
      {"work", &menubody::work},                 {"neonrobot", &menubody::neonrobot},
      {"ExitGame", &menubody::ExitGame},
  };
  // The member pointer is copied into the callback, because the operations array ends with the
  // constructor.
  for (auto [name, op] : operations) expose(name, [this, op = op] { (this->*op)(); });
}

void menubody::start() {
  set_specials(false);
  // Records base 6 and turns its drum without painting a part; the first basetexture step moves on
  // from this index.
  basematindx = 6;
  basematerial = material.size() > 6 ? material[6] : nullptr;
  point_drum(4, 6);
  Scene& s = scene();
  // A path that finds nothing leaves both handles empty, which show and apply then pass over.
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
    show(wingsA[i], false);
    show(wingsB[i], false);
  }
  // Parts must be hidden before randomize, which shows its picks but hides no other part.
  deactivateall();
  randomize();
  show(weaponA, false);
  show(weaponB, false);
  // randomize may just have switched a face on, so flag and object are both reset and the robot
  // starts without one.
  face = false;
  show(Gface[head], false);
}

// Hides the parts of all families rather than just the shown ones, so it works whatever the
// indices say.
void menubody::deactivateall() {
  for (int i = 0; i < kFamilies; ++i) {
    show(Ghead[i], false);
    show(Gbody[i], false);
    show(Garms[i], false);
    show(Glegs[i], false);
    show(Gface[i], false);
  }
  if (wings > 0) {
    hide_shown_wings();
    wings = 0;
    if (anim) anim->set_bool("fly", false);
  }
}

// Call this before body or wings changes: the two together select the object to hide.
void menubody::hide_shown_wings() {
  if (wings == 1) show(wingsA[body], false);
  if (wings == 2) show(wingsB[body], false);
}

// Clears the wings while body still names their owner, then draws each part on its own. Parts
// shown earlier stay visible unless deactivateall ran before.
void menubody::randomize() {
  if (wings > 0) {
    hide_shown_wings();
    wings = 0;
    if (anim) anim->set_bool("fly", false);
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
  point_drum(0, headmatindex[head][1]);
  point_drum(1, armsmatindex[arms][1]);
  point_drum(2, bodymatindex[body][1]);
  point_drum(3, legsmatindex[legs][1]);
  checkset();
}

// Four equal indices make a complete set. The animator's robot number is written just then; with
// mixed parts it keeps its last value.
void menubody::checkset() {
  if (head == arms && head == legs && head == body) {
    set_specials(true);
    if (anim) anim->set_integer("robot", head);
  } else {
    set_specials(false);
  }
}

void menubody::faceonoff() {
  face = !face;
  show(Gface[head], face);
}

// The face belongs to the head's family, so it is hidden under the old index and shown again under
// the new one. The face flag itself does not change.
void menubody::changehead(int goup) {
  if (face) show(Gface[head], false);
  show(Ghead[head], false);
  head = wrap_family(head + goup);
  show(Ghead[head], true);
  point_drum(0, headmatindex[head][1]);
  checkset();
  if (face) show(Gface[head], true);
}

void menubody::changearms(int goup) {
  show(Garms[arms], false);
  arms = wrap_family(arms + goup);
  show(Garms[arms], true);
  point_drum(1, armsmatindex[arms][1]);
  checkset();
}

void menubody::changelegs(int goup) {
  show(Glegs[legs], false);
  legs = wrap_family(legs + goup);
  show(Glegs[legs], true);
  point_drum(3, legsmatindex[legs][1]);
  checkset();
}

// Each body has its own wings: the old pair goes before the index moves, the new pair appears
// after it. The last call paints that pair, since the new body may have another colour.
void menubody::changebody(int goup) {
  hide_shown_wings();
  show(Gbody[body], false);
  body = wrap_family(body + goup);
  show(Gbody[body], true);
  point_drum(2, bodymatindex[body][1]);
  checkset();
  if (wings == 1) show(wingsA[body], true);
  if (wings == 2) show(wingsB[body], true);
  wingsmaterial();
}

void menubody::completeset(int set) {
  deactivateall();
  if (anim) anim->set_bool("fly", false);
  // Has to follow deactivateall, which finds the wings to hide through the old body index.
  head = body = arms = legs = set;
  show(Ghead[set], true);
  show(Gbody[set], true);
  show(Garms[set], true);
  show(Glegs[set], true);
  face = true;
  show(Gface[set], true);
  point_drum(0, headmatindex[set][1]);
  point_drum(1, armsmatindex[set][1]);
  point_drum(2, bodymatindex[set][1]);
  point_drum(3, legsmatindex[set][1]);
  // Stepping one material at a time keeps renderer, table, drum and step count together. With the
  // starting tables, set 2 finds its four colours already at 2 and only the base, at 6, has to
  // move. Each loop ends only if next_material reaches the wanted index.
  while (headmatindex[set][1] != set) {
    headmaterial();
    set_specials(true);
  }
  while (armsmatindex[set][1] != set) {
    armsmaterial();
    set_specials(true);
  }
  while (bodymatindex[set][1] != set) {
    bodymaterial();
    set_specials(true);
  }
  while (legsmatindex[set][1] != set) {
    legsmaterial();
    set_specials(true);
  }
  while (basematindx != set) {
    basetexture();
    set_specials(true);
  }
}

void menubody::preset(int set) {
  completeset(set);
  if (anim) anim->set_integer("robot", set);
}

// Takes the shown parts, of whatever families, to the last material. Hidden families keep their
// colours, but the base steps reach them too.
void menubody::neonrobot() {
  constexpr int kNeon = kMaterials - 1;
  while (headmatindex[head][1] != kNeon) {
    headmaterial();
    set_specials(true);
  }
  while (armsmatindex[arms][1] != kNeon) {
    armsmaterial();
    set_specials(true);
  }
  while (bodymatindex[body][1] != kNeon) {
    bodymaterial();
    set_specials(true);
  }
  while (legsmatindex[legs][1] != kNeon) {
    legsmaterial();
    set_specials(true);
  }
  while (basematindx != kNeon) {
    basetexture();
    set_specials(true);
  }
  // Runs on every call, even when no material step was needed; without a lights object it is
  // skipped.
  if (GameObject* o = scene().find("lights"))
    if (auto* switcher = o->get<lights>()) switcher->onofflights();
}

void menubody::ExitGame() { App::quit(); }

// A drum number off the list, an empty handle or an object without the drum component is ignored,
// so material steps also work with fewer drums.
void menubody::point_drum(int drum, int material_index) {
  if (drum < 0 || static_cast<std::size_t>(drum) >= textparts.size() || !textparts[drum]) return;
  if (auto* d = textparts[drum]->get<menutextures>()) d->setrotation(material_index);
}

void menubody::set_specials(bool interactable) {
  if (special1) special1->interactable = interactable;
  if (special2) special2->interactable = interactable;
}

}  // namespace mf::showroom
