// Build index 2: the customiser. The robot "Plinkazor" stands on a turntable facing the camera,
// the five swatch drums stand at its right, and the screen's buttons drive `MenuBody` and the
// animation panel `MenuAnimations`.
#include "art/robot_animation.h"
#include "art/robot_materials.h"
#include "art/robot_parts.h"
#include "art/robot_props.h"
#include "art/robot_rig.h"
#include "platform/animation.h"
#include "platform/camera.h"
#include "platform/render.h"
#include "platform/script.h"
#include "scenes/automation/showroom_automation.h"
#include "scenes/showroom/showroom_customiser_parts.h"
#include "scenes/showroom/showroom_scenes.h"
#include "showroom/lights.h"
#include "showroom/menu_animations.h"
#include "showroom/menu_body.h"
#include "showroom/menu_textures.h"
#include "showroom/tr_weapon.h"

namespace mf {

namespace {

using showroom::MenuBody;

void light_the_room(Scene& scene) {
  RenderSettings& rs = render_settings();
  // Render settings are shared by the scenes, so a reset comes first; otherwise values set by
  // another scene, such as the robot demo's fog distances, would still apply here.
  rs = RenderSettings{};
  rs.ambient_light = {0.42f, 0.45f, 0.58f, 1.0f};
  rs.sun_direction = {0.55f, -0.75f, -0.45f};  // from the upper right, in front
  rs.sun_intensity = 0.9f;
  rs.ground_height = 0.0f;
  auto& group = scene.create("lights");
  group.add<showroom::Lights>();
  // Both lamps hang under this one object, so it stands for the pair while the Lights component
  // sits on the parent above it.
  auto& switchable = scene.create("onofflight", &group);
  const Vec4 colours[] = {{0.3f, 0.85f, 1.0f, 1}, {1.0f, 0.35f, 0.8f, 1}};
  const Vec3 places[] = {{-2.2f, 2.6f, 1.5f}, {2.2f, 2.2f, 1.2f}};
  for (int i = 0; i < 2; ++i) {
    auto& o = scene.create(i == 0 ? "cyan" : "magenta", &switchable);
    o.transform().local_position = places[i];
    auto& light = o.add<Light>();
    light.color = colours[i];
    light.intensity = 1.4f;
    light.range = 6.0f;
  }
}

// Makes one weapon as a child of the robot and fills in its TrWeapon. build_weapon has to run
// before the find_child calls, because a freshly created object has no "firespot" or "effects" to
// find.
Handle<GameObject> weapon(GameObject& robot, const char* name, int which) {
  auto& w = robot.scene().create(name, &robot);
  w.transform().local_position = art::robot_rig::kWeaponHold;
  art::build_weapon(w, which);
  auto& gun = w.add<showroom::TrWeapon>();
  gun.player = robot.handle();
  gun.fire_spot = w.find_child("firespot");
  gun.effects = w.find_child("effects");
  gun.laser = art::laser_beam_template({1.0f, 0.35f, 0.25f, 1});
  gun.alt_laser = art::laser_beam_template({0.3f, 0.9f, 1.0f, 1});
  gun.sparks = art::sparks_template({1.0f, 0.8f, 0.3f, 1});
  return w.handle();
}

}  // namespace

// Builds first what others refer to: the robot and weapons, then the drums, then the two menus
// that hold handles to them, and near the end the screen, whose buttons call the menus.
void build_showroom_customiser(Scene& scene) {
  light_the_room(scene);
  auto& camera_object = scene.create("Main Camera");
  camera_object.tag = "MainCamera";
  camera_object.transform().local_position = customiser_layout::kCameraPosition;
  // The position must be set first, since look_at turns the object from where it stands. Camera
  // and target share x 0.07 and y 0.5, so the view runs straight along -z, which drum_position
  // relies on when it takes its depth along z.
  camera_object.transform().look_at(customiser_layout::kCameraTarget);
  auto& camera = camera_object.add<Camera>();
  camera.field_of_view = customiser_layout::kFieldOfView;
  camera.background = {0.08f, 0.09f, 0.15f, 1};

  art::build_showroom_backdrop(scene.create("backdrop"));
  art::build_turntable(scene.create("stage"));

  auto materials = art::robot_materials();
  auto& robot = scene.create("Plinkazor");
  art::RobotParts parts = art::build_robot_parts(robot, materials);
  Handle<GameObject> weapon_a = weapon(robot, "weaponA", 1);
  Handle<GameObject> weapon_b = weapon(robot, "weaponB", 2);
  auto& animator = robot.add<Animator>();
  animator.controller = art::robot_controller(robot);

  auto& tasers = scene.create("elctriclight", &robot);
  tasers.transform().local_position = {0, 1.2f, 0.6f};
  auto& taser_light = tasers.add<Light>();
  taser_light.color = {0.5f, 0.7f, 1.0f, 1};
  taser_light.intensity = 2.5f;
  taser_light.range = 4.0f;

  std::vector<Handle<GameObject>> drums;
  for (int k = 0; k < 5; ++k) {
    auto& drum = scene.create(std::string("drum_") + customiser_layout::kDrumNames[k]);
    // Row 0 works out at y = 0.5 + (960 - 430) / 960 * 2.2383, about 1.74, and row 4 at about
    // 0.15; x is -0.88 and z is 2.8 for both.
    drum.transform().local_position = customiser_layout::drum_position(k);
    art::build_swatch_drum(drum, materials);
    drum.add<showroom::MenuTextures>();
    drums.push_back(drum.handle());
  }

  auto& body_object = scene.create("menubody");
  auto& body = body_object.add<MenuBody>();
  body.material = materials;
  // Index k is the drum of kDrumNames[k], head at 0 to base at 4, so the order of the loop above
  // matters.
  body.text_parts = drums;
  body.anim = &animator;
  body.weapon_a = weapon_a;
  body.weapon_b = weapon_b;
  for (int i = 0; i < art::kRobotFamilies; ++i) {
    body.wings_a[i] = parts.wings_a[i];
    body.wings_b[i] = parts.wings_b[i];
  }

  auto& panel_object = scene.create("menuanimations");
  auto& panel = panel_object.add<showroom::MenuAnimations>();
  // MenuBody holds this same animator, so both menus act on one robot.
  panel.anim = &animator;
  panel.robot = robot.handle();
  panel.weapon_a = weapon_a;
  panel.weapon_b = weapon_b;
  panel.electric_light = tasers.handle();
  panel.laser1 = art::incoming_beam_template({1.0f, 0.25f, 0.3f, 1}, false);
  panel.laser2 = art::incoming_beam_template({1.0f, 0.55f, 0.2f, 1}, false);
  panel.laser3 = art::incoming_beam_template({0.55f, 0.75f, 1.0f, 1}, true);
  panel.impact = art::impact_template({1.0f, 0.7f, 0.3f, 1});

  // Besides placing buttons, this stores the two fire buttons in the panel and the two
  // special-move buttons in the body, so both menus must exist by now.
  build_customiser_screen(scene, body, panel);
  scene.create("Automation").add<ShowroomProbe>();
}

void register_showroom_customiser() {
  SceneManager::register_scene(kShowroomCustomiserIndex, "showroom", build_showroom_customiser);
}

}  // namespace mf
