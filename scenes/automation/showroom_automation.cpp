/*
 * Reports the showroom scenes' state as JSON: the customiser with its drums and animation panel,
 * or the demo's robot, weapons, dummies, pick-ups and display robots. The same writer serves these
 * scenes, as it looks for each component and mostly leaves out the keys of those it does not find.
 * Small helpers turn one component each into JSON, and animator_dump is shared by the customiser
 * and the demo robot. The probe ties the writer to the scene's life through its section id.
 */
#include "scenes/automation/showroom_automation.h"

#include <cmath>

#include "platform/animation.h"
#include "platform/camera.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "showroom/all_animations.h"
#include "showroom/camera_robot.h"
#include "showroom/enemy.h"
#include "showroom/menu_animations.h"
#include "showroom/menu_body.h"
#include "showroom/menu_textures.h"
#include "showroom/pick_part.h"
#include "showroom/poses.h"
#include "showroom/robot_movement.h"
#include "showroom/scoreboard.h"
#include "showroom/tr_weapon.h"

namespace mf {

// Registered as a plain function that looks components up at dump time, so it does not depend on
// the order in which the scene's objects wake.
void ShowroomProbe::awake() { section_ = Automation::add_dump_section(write_showroom_dump); }

void ShowroomProbe::on_destroy() { Automation::remove_dump_section(section_); }

namespace {

// The dump's field names: scripts and tests read them as they are, whatever the code is called.
namespace fields {
constexpr const char* kHead = "head";
constexpr const char* kBody = "body";
constexpr const char* kArms = "arms";
constexpr const char* kLegs = "legs";
constexpr const char* kFace = "face";
constexpr const char* kWings = "wings";
constexpr const char* kBaseMaterialIndex = "basematindx";
constexpr const char* kNewMaterial = "newmaterial";
constexpr const char* kMaterialSteps = "material_steps";
constexpr const char* kSpecial1 = "special1";
constexpr const char* kSpecial2 = "special2";
constexpr const char* kHeadMaterialIndex = "headmatindex";
constexpr const char* kArmsMaterialIndex = "armsmatindex";
constexpr const char* kBodyMaterialIndex = "bodymatindex";
constexpr const char* kLegsMaterialIndex = "legsmatindex";
constexpr const char* kFaceMaterialIndex = "facematindex";
constexpr const char* kDrums = "drums";
constexpr const char* kTexture = "texture";
constexpr const char* kRollTo = "rollto";
constexpr const char* kAngleX = "angle_x";
constexpr const char* kSpeed = "speed";
constexpr const char* kTurn = "turn";
constexpr const char* kStrafe = "strafe";
constexpr const char* kWeapon = "weapon";
constexpr const char* kCounter = "counter";
constexpr const char* kCounterStop = "counterstop";
constexpr const char* kFire1 = "fire1";
constexpr const char* kFire2 = "fire2";
constexpr const char* kRevivalsStarted = "revivals_started";
constexpr const char* kRobotHeight = "robot_height";
constexpr const char* kRun = "run";
constexpr const char* kActive = "active";
constexpr const char* kGrounded = "grounded";
constexpr const char* kJumping = "jumping";
constexpr const char* kPosition = "position";
constexpr const char* kVelocity = "velocity";
constexpr const char* kAnimator = "animator";
constexpr const char* kParameters = "parameters";
constexpr const char* kLayers = "layers";
constexpr const char* kMenuBody = "menubody";
constexpr const char* kMenuAnimations = "menuanimations";
constexpr const char* kRobot = "robot";
constexpr const char* kWeapons = "weapons";
constexpr const char* kCameraZoom = "camera_zoom";
constexpr const char* kEnemies = "enemies";
constexpr const char* kPickups = "pickups";
constexpr const char* kScoreboard = "scoreboard";
constexpr const char* kDisplayRobots = "display_robots";
}  // namespace fields

using namespace showroom;

Json table(const MaterialSlotTable& t) {
  Json rows = Json::array();
  // Each slot becomes a row of three values, in table order.
  for (const auto& r : t) rows.push_back({r[0], r[1], r[2]});
  return rows;
}

// A button that is not set reads the same as one that cannot be pressed.
bool interactable(const Handle<Button>& b) { return b && b->interactable; }

// The drum's turn about its own X axis, degrees in [0, 360) (Euler angles would fold it past 90).
float drum_angle(const Quat& q) {
  // For a turn about X alone, x is the sine and w the cosine of half the angle, hence the
  // doubling. With x = -0.707 and w = 0.707, atan2 gives -45 degrees, doubled to -90, which the
  // next line turns into 270. The negated quaternion, the same rotation, gives 135 doubled, also
  // 270.
  float a = std::fmod(glm::degrees(2.0f * std::atan2(q.x, q.w)), 360.0f);
  // fmod keeps the sign of its input, so negative angles need one full turn added.
  return a < 0 ? a + 360.0f : a;
}

Json customiser(const MenuBody& b) {
  Json j;
  j[fields::kHead] = b.head;
  j[fields::kBody] = b.body;
  j[fields::kArms] = b.arms;
  j[fields::kLegs] = b.legs;
  j[fields::kFace] = b.face;
  j[fields::kWings] = b.wings;
  j[fields::kBaseMaterialIndex] = b.base_mat_index;
  j[fields::kNewMaterial] = b.new_material;
  j[fields::kMaterialSteps] = b.material_steps;
  j[fields::kSpecial1] = interactable(b.special1);
  j[fields::kSpecial2] = interactable(b.special2);
  j[fields::kHeadMaterialIndex] = table(b.head_mat_index);
  j[fields::kArmsMaterialIndex] = table(b.arms_mat_index);
  j[fields::kBodyMaterialIndex] = table(b.body_mat_index);
  j[fields::kLegsMaterialIndex] = table(b.legs_mat_index);
  j[fields::kFaceMaterialIndex] = table(b.face_mat_index);
  Json drums = Json::array();
  for (const auto& d : b.text_parts) {
    const MenuTextures* drum = d ? d->get<MenuTextures>() : nullptr;
    // Parts that are unset or have no MenuTextures are skipped, so an index in this array need not
    // match the one in text_parts.
    if (!drum) continue;
    drums.push_back({{fields::kTexture, drum->texture},
                     {fields::kRollTo, drum->rollto},
                     {fields::kCounter, drum->counter},
                     {fields::kAngleX, drum_angle(d->transform().local_rotation)}});
  }
  j[fields::kDrums] = drums;
  return j;
}

Json panel(const MenuAnimations& p) {
  Json j;
  j[fields::kSpeed] = p.speed;
  j[fields::kTurn] = p.turn;
  j[fields::kStrafe] = p.strafe;
  j[fields::kWeapon] = p.weapon;
  j[fields::kCounter] = p.counter;
  j[fields::kCounterStop] = p.counter_stop;
  j[fields::kFire1] = interactable(p.fire1);
  j[fields::kFire2] = interactable(p.fire2);
  j[fields::kRevivalsStarted] = p.revivals_started;
  // The height key is left out when the panel has no robot, so a reader cannot mistake that for a
  // height of 0.
  if (p.robot) j[fields::kRobotHeight] = p.robot->transform().position().y;
  return j;
}

Json vec(Vec3 v) { return {v.x, v.y, v.z}; }

Json robot(const RobotMovement& r) {
  Json j;
  j[fields::kHead] = r.head;
  j[fields::kBody] = r.body;
  j[fields::kArms] = r.arms;
  j[fields::kLegs] = r.legs;
  j[fields::kWeapon] = r.weapon;
  j[fields::kRun] = r.run;
  j[fields::kActive] = r.active;
  j[fields::kGrounded] = r.grounded;
  j[fields::kJumping] = r.jumping;
  // The position comes from the transform, while velocity and animator below are written only if
  // the robot has those components.
  j[fields::kPosition] = vec(r.transform().position());
  if (r.rigid) j[fields::kVelocity] = vec(r.rigid->velocity());
  if (r.anim) j[fields::kAnimator] = animator_dump(*r.anim);
  return j;
}

}  // namespace

// Parameters are keyed by name and layers are an array whose index is the layer number.
Json animator_dump(const Animator& animator) {
  Json j;
  Json params = Json::object();
  for (const auto& p : animator.parameter_values()) {
    std::string name(p.name);
    switch (p.type) {
      // Values arrive as numbers whatever the parameter's type, and the type decides the JSON
      // form: a bool or trigger of 1 becomes true, an int loses any fraction and a float is kept
      // as it is.
      case AnimatorParameterType::Bool:
      case AnimatorParameterType::Trigger: params[name] = p.value != 0; break;
      case AnimatorParameterType::Int: params[name] = static_cast<int>(p.value); break;
      case AnimatorParameterType::Float: params[name] = p.value; break;
    }
  }
  j[fields::kParameters] = params;
  Json layers = Json::array();
  for (int l = 0; l < animator.layer_count(); ++l)
    layers.push_back({{"state", std::string(animator.current_state(l))}, {"weight", animator.get_layer_weight(l)}});
  j[fields::kLayers] = layers;
  return j;
}

void write_showroom_dump(Json& out) {
  if (auto* b = find_object_of_type<MenuBody>(true)) {
    out[fields::kMenuBody] = customiser(*b);
    // The customiser's animator goes to the top level of the dump, while the demo robot's is
    // nested inside its own "robot" entry.
    if (b->anim) out[fields::kAnimator] = animator_dump(*b->anim);
  }
  if (auto* p = find_object_of_type<MenuAnimations>(true)) out[fields::kMenuAnimations] = panel(*p);
  if (auto* r = find_object_of_type<RobotMovement>(true)) {
    out[fields::kRobot] = robot(*r);
    Json weapons = Json::array();
    // An unset weapon, or one without a TrWeapon, adds no entry. If weapon_a is skipped, the first
    // entry is weapon_b's, so check the length before relying on the position.
    for (const auto& w : {r->weapon_a, r->weapon_b})
      if (auto* gun = w ? w->get<TrWeapon>() : nullptr)
        weapons.push_back({{"shown", w->active_self()}, {"shots_fired", gun->shots_fired}, {"enemy_hits", gun->enemy_hits}});
    out[fields::kWeapons] = weapons;
  }
  if (auto* cam = find_object_of_type<CameraRobot>(true)) out[fields::kCameraZoom] = cam->zoom;
  auto dummies = find_objects_of_type<Enemy>(true);
  // With no dummies the key is absent, not an empty list.
  if (!dummies.empty()) {
    Json list = Json::array();
    // Two keys differ from the members they are read from: "lookaway" is look_away and "hited" is
    // flinching.
    for (auto* e : dummies)
      list.push_back({{"name", e->object().name}, {"life", e->life}, {"alive", e->alive}, {"corpse", e->corpse},
                      {"lookaway", e->look_away}, {"hited", e->flinching}, {"weapon", e->weapon},
                      {"position", vec(e->transform().position())}});
    out[fields::kEnemies] = list;
  }
  auto pickups = find_objects_of_type<PickPart>(true);
  // Once the robot is there the list is written even when empty, so a reader can tell a demo with
  // no pick-ups found from a scene that has no demo robot.
  if (!pickups.empty() || find_object_of_type<RobotMovement>(true)) {
    Json list = Json::array();
    for (auto* p : pickups)
      list.push_back({{"name", p->object().name}, {"head", p->head}, {"arms", p->arms}, {"body", p->body},
                      {"legs", p->legs}, {"weapon", p->weapon}, {"taken", p->taken}});
    out[fields::kPickups] = list;
  }
  if (auto* board = find_object_of_type<Scoreboard>(true))
    out[fields::kScoreboard] = {{"hits", board->hits}, {"pickups", board->pickups}, {"flash", board->flash()}};
  // Both kinds of display robot share one list, those with AllAnimations first. A reader tells
  // them apart by their keys: "anim" and "fly" for one kind, "pose" for the other, with "name" and
  // "state" in both.
  Json displays = Json::array();
  for (auto* a : find_objects_of_type<AllAnimations>(true))
    displays.push_back({{"name", a->object().name}, {"weapon", a->weapon}, {"fly", a->fly}, {"anim", a->anim},
                        {"state", a->anim_names[static_cast<std::size_t>(a->anim)]}});
  for (auto* p : find_objects_of_type<Poses>(true))
    displays.push_back({{"name", p->object().name}, {"pose", p->pose},
                        {"state", p->pose >= 0 && p->pose < 24 ? p->pose_names[static_cast<std::size_t>(p->pose)] : ""}});
  if (!displays.empty()) out[fields::kDisplayRobots] = displays;
}

}  // namespace mf
