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
  // The names that leave the program; scripts, logs and the scene builders use them as they are,
  // whatever the code around them is called.
  struct Names {
    // operations the buttons are bound to
    static constexpr const char* kIncreaseHead = "increasehead";
    static constexpr const char* kDecreaseHead = "decreasehead";
    static constexpr const char* kIncreaseArms = "increasearms";
    static constexpr const char* kDecreaseArms = "decreasearms";
    static constexpr const char* kIncreaseBody = "increasebody";
    static constexpr const char* kDecreaseBody = "decreasebody";
    static constexpr const char* kIncreaseLegs = "increaselegs";
    static constexpr const char* kDecreaseLegs = "decreaselegs";
    static constexpr const char* kHeadMaterial = "headmaterial";
    static constexpr const char* kArmsMaterial = "armsmaterial";
    static constexpr const char* kBodyMaterial = "bodymaterial";
    static constexpr const char* kLegsMaterial = "legsmaterial";
    static constexpr const char* kBaseTexture = "basetexture";
    static constexpr const char* kWingsOnOff = "wingsonoff";
    static constexpr const char* kWingsMaterial = "wingsmaterial";
    static constexpr const char* kFaceOnOff = "faceonoff";
    static constexpr const char* kRandomize = "randomize";
    static constexpr const char* kDeactivateAll = "deactivateall";
    static constexpr const char* kCheckSet = "checkset";
    static constexpr const char* kAssassin = "assasin";
    static constexpr const char* kBasic = "basic";
    static constexpr const char* kHeavy = "heavy";
    static constexpr const char* kLightPreset = "rlight";
    static constexpr const char* kService = "service";
    static constexpr const char* kWork = "work";
    static constexpr const char* kNeonRobot = "neonrobot";
    static constexpr const char* kExitGame = "ExitGame";
  };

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
  std::vector<Handle<GameObject>> text_parts;   // swatch drums: 0 head, 1 arms, 2 body, 3 legs, 4 base
  Handle<Animator> anim;
  Handle<Button> special1, special2;
  MaterialSlotTable head_mat_index, arms_mat_index, body_mat_index, legs_mat_index, face_mat_index;
  int new_material = 0;                    // material being applied by the current step
  std::shared_ptr<Material> base_material;
  int base_mat_index = 6;                    // 0..7
  PerFamily<Handle<GameObject>> wings_a, wings_b;  // one per body family

  void start() override;

  void increase_head() { change_head(1); }
  void decrease_head() { change_head(-1); }
  void increase_arms() { change_arms(1); }
  void decrease_arms() { change_arms(-1); }
  void increase_body() { change_body(1); }
  void decrease_body() { change_body(-1); }
  void increase_legs() { change_legs(1); }
  void decrease_legs() { change_legs(-1); }
  void change_head(int goup);
  void change_arms(int goup);
  void change_body(int goup);
  void change_legs(int goup);

  void head_material();
  void arms_material();
  void body_material();
  void legs_material();
  void base_texture();
  void wings_on_off();
  void wings_material();
  void face_on_off();
  void randomize();
  void deactivate_all();
  void check_set();
  void complete_set(int set);
  void assassin() { preset(0); }
  void basic() { preset(1); }
  void heavy() { preset(2); }
  void light_preset() { preset(3); }
  void service() { preset(4); }
  void work() { preset(5); }
  void neon_robot();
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
  Routine wings_off();
};

}  // namespace mf::showroom
