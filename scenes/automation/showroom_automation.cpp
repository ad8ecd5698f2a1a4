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

void ShowroomProbe::awake() { section_ = Automation::add_dump_section(write_showroom_dump); }

void ShowroomProbe::on_destroy() { Automation::remove_dump_section(section_); }

namespace {

using namespace showroom;

Json table(const MaterialSlotTable& t) {
  Json rows = Json::array();
  for (const auto& r : t) rows.push_back({r[0], r[1], r[2]});
  return rows;
}

bool interactable(const Handle<Button>& b) { return b && b->interactable; }

// The drum's turn about its own X axis, degrees in [0, 360) (Euler angles would fold it past 90).
float drum_angle(const Quat& q) {
  float a = std::fmod(glm::degrees(2.0f * std::atan2(q.x, q.w)), 360.0f);
  return a < 0 ? a + 360.0f : a;
}

Json customiser(const MenuBody& b) {
  Json j;
  j["head"] = b.head;
  j["body"] = b.body;
  j["arms"] = b.arms;
  j["legs"] = b.legs;
  j["face"] = b.face;
  j["wings"] = b.wings;
  j["basematindx"] = b.base_mat_index;
  j["newmaterial"] = b.new_material;
  j["material_steps"] = b.material_steps;
  j["special1"] = interactable(b.special1);
  j["special2"] = interactable(b.special2);
  j["headmatindex"] = table(b.head_mat_index);
  j["armsmatindex"] = table(b.arms_mat_index);
  j["bodymatindex"] = table(b.body_mat_index);
  j["legsmatindex"] = table(b.legs_mat_index);
  j["facematindex"] = table(b.face_mat_index);
  Json drums = Json::array();
  for (const auto& d : b.text_parts) {
    const MenuTextures* drum = d ? d->get<MenuTextures>() : nullptr;
    if (!drum) continue;
    drums.push_back({{"texture", drum->texture}, {"rollto", drum->rollto}, {"counter", drum->counter},
                     {"angle_x", drum_angle(d->transform().local_rotation)}});
  }
  j["drums"] = drums;
  return j;
}

Json panel(const MenuAnimations& p) {
  Json j;
  j["speed"] = p.speed;
  j["turn"] = p.turn;
  j["strafe"] = p.strafe;
  j["weapon"] = p.weapon;
  j["counter"] = p.counter;
  j["counterstop"] = p.counter_stop;
  j["fire1"] = interactable(p.fire1);
  j["fire2"] = interactable(p.fire2);
  j["revivals_started"] = p.revivals_started;
  if (p.robot) j["robot_height"] = p.robot->transform().position().y;
  return j;
}

Json vec(Vec3 v) { return {v.x, v.y, v.z}; }

Json robot(const RobotMovement& r) {
  Json j;
  j["head"] = r.head;
  j["body"] = r.body;
  j["arms"] = r.arms;
  j["legs"] = r.legs;
  j["weapon"] = r.weapon;
  j["run"] = r.run;
  j["active"] = r.active;
  j["grounded"] = r.grounded;
  j["jumping"] = r.jumping;
  j["position"] = vec(r.transform().position());
  if (r.rigid) j["velocity"] = vec(r.rigid->velocity());
  if (r.anim) j["animator"] = animator_dump(*r.anim);
  return j;
}

}  // namespace

Json animator_dump(const Animator& animator) {
  Json j;
  Json params = Json::object();
  for (const auto& p : animator.parameter_values()) {
    std::string name(p.name);
    switch (p.type) {
      case AnimatorParameterType::Bool:
      case AnimatorParameterType::Trigger: params[name] = p.value != 0; break;
      case AnimatorParameterType::Int: params[name] = static_cast<int>(p.value); break;
      case AnimatorParameterType::Float: params[name] = p.value; break;
    }
  }
  j["parameters"] = params;
  Json layers = Json::array();
  for (int l = 0; l < animator.layer_count(); ++l)
    layers.push_back({{"state", std::string(animator.current_state(l))}, {"weight", animator.get_layer_weight(l)}});
  j["layers"] = layers;
  return j;
}

void write_showroom_dump(Json& out) {
  if (auto* b = find_object_of_type<MenuBody>(true)) {
    out["menubody"] = customiser(*b);
    if (b->anim) out["animator"] = animator_dump(*b->anim);
  }
  if (auto* p = find_object_of_type<MenuAnimations>(true)) out["menuanimations"] = panel(*p);
  if (auto* r = find_object_of_type<RobotMovement>(true)) {
    out["robot"] = robot(*r);
    Json weapons = Json::array();
    for (const auto& w : {r->weapon_a, r->weapon_b})
      if (auto* gun = w ? w->get<TrWeapon>() : nullptr)
        weapons.push_back({{"shown", w->active_self()}, {"shots_fired", gun->shots_fired}, {"enemy_hits", gun->enemy_hits}});
    out["weapons"] = weapons;
  }
  if (auto* cam = find_object_of_type<CameraRobot>(true)) out["camera_zoom"] = cam->zoom;
  auto dummies = find_objects_of_type<Enemy>(true);
  if (!dummies.empty()) {
    Json list = Json::array();
    for (auto* e : dummies)
      list.push_back({{"name", e->object().name}, {"life", e->life}, {"alive", e->alive}, {"corpse", e->corpse},
                      {"lookaway", e->look_away}, {"hited", e->flinching}, {"weapon", e->weapon},
                      {"position", vec(e->transform().position())}});
    out["enemies"] = list;
  }
  auto pickups = find_objects_of_type<PickPart>(true);
  if (!pickups.empty() || find_object_of_type<RobotMovement>(true)) {
    Json list = Json::array();
    for (auto* p : pickups)
      list.push_back({{"name", p->object().name}, {"head", p->head}, {"arms", p->arms}, {"body", p->body},
                      {"legs", p->legs}, {"weapon", p->weapon}, {"taken", p->taken}});
    out["pickups"] = list;
  }
  if (auto* board = find_object_of_type<Scoreboard>(true))
    out["scoreboard"] = {{"hits", board->hits}, {"pickups", board->pickups}, {"flash", board->flash()}};
  Json displays = Json::array();
  for (auto* a : find_objects_of_type<AllAnimations>(true))
    displays.push_back({{"name", a->object().name}, {"weapon", a->weapon}, {"fly", a->fly}, {"anim", a->anim},
                        {"state", a->anim_names[static_cast<std::size_t>(a->anim)]}});
  for (auto* p : find_objects_of_type<Poses>(true))
    displays.push_back({{"name", p->object().name}, {"pose", p->pose},
                        {"state", p->pose >= 0 && p->pose < 24 ? p->pose_names[static_cast<std::size_t>(p->pose)] : ""}});
  if (!displays.empty()) out["display_robots"] = displays;
}

}  // namespace mf
