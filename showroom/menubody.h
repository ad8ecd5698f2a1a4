#pragma once
// The robot customiser: assembles the showroom robot from heads, arms, bodies, legs and faces of
// six families, cycles their colour materials and the shared base material, shows wings, builds
// the presets and enables the special-move buttons for a complete set. Every operation is bound
// to a button of the customiser screen.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/handle.h"
#include "platform/object.h"
#include "showroom/robot_families.h"

namespace mf {
class Animator;
class Button;
class MeshRenderer;
struct Material;
}  // namespace mf

namespace mf::showroom {

// One row per family: colour slot, current colour material (index into `material`), base slot.
using MaterialSlotTable = std::array<std::array<int, 3>, kFamilies>;

class MenuBody : public Component {
 public:
  template <class T>
  using PerFamily = std::array<T, kFamilies>;

  MenuBody();

  PerFamily<std::string> Shead, Sbody, Sarms, Slegs, Sface;  // scene paths, looked up at start
  PerFamily<Handle<GameObject>> Ghead, Gbody, Garms, Glegs, Gface;
  PerFamily<Handle<MeshRenderer>> Rhead, Rbody, Rarms, Rlegs, Rface;
  int head = 0, body = 0, arms = 0, legs = 0;  // family shown per kind, 0..5
  bool face = false;                           // face overlay shown
  int wings = 0;                               // 0 none, 1 wings A, 2 wings B
  Handle<GameObject> weapon_a, weapon_b;         // hidden at start
  std::vector<std::shared_ptr<Material>> material;  // the eight selectable materials
  std::vector<Handle<GameObject>> textparts;   // swatch drums: 0 head, 1 arms, 2 body, 3 legs, 4 base
  Handle<Animator> anim;
  Handle<Button> special1, special2;
  MaterialSlotTable headmatindex, armsmatindex, bodymatindex, legsmatindex, facematindex;
  int newmaterial = 0;                    // material being applied by the current step
  std::shared_ptr<Material> basematerial;
  int basematindx = 6;                    // 0..7
  PerFamily<Handle<GameObject>> wings_a, wings_b;  // one per body family

  void start() override;

  void increasehead() { changehead(1); }
  void decreasehead() { changehead(-1); }
  void increasearms() { changearms(1); }
  void decreasearms() { changearms(-1); }
  void increasebody() { changebody(1); }
  void decreasebody() { changebody(-1); }
  void increaselegs() { changelegs(1); }
  void decreaselegs() { changelegs(-1); }
  void changehead(int goup);
  void changearms(int goup);
  void changebody(int goup);
  void changelegs(int goup);

  void headmaterial();
  void armsmaterial();
  void bodymaterial();
  void legsmaterial();
  void basetexture();
  void wingsonoff();
  void wingsmaterial();
  void faceonoff();
  void randomize();
  void deactivateall();
  void checkset();
  void completeset(int set);
  void assassin() { preset(0); }
  void basic() { preset(1); }
  void heavy() { preset(2); }
  void rlight() { preset(3); }
  void service() { preset(4); }
  void work() { preset(5); }
  void neonrobot();
  void exit_game();

  // Material steps taken since the scene loaded (each colour or base step counts one), for the
  // automation dump and tests: a preset that is already in place takes none.
  int material_steps = 0;

 private:
  void preset(int set);
  void point_drum(int drum, int material_index);
  void set_specials(bool interactable);
  void hide_shown_wings();
  // Puts `material[m]` into `slot` of a renderer's material list and writes the list back.
  void apply(MeshRenderer* renderer, int slot, int m);
  void step_colour(MaterialSlotTable& table, int family, PerFamily<Handle<MeshRenderer>>& renderers,
                   int drum);
  Routine wingsoff();
};

}  // namespace mf::showroom
