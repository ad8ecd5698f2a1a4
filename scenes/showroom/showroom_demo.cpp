// Build index 3: the playable robot demo. The robot is driven by keyboard and mouse through an
// arena with target dummies, pick-ups that swap its parts or hand it a weapon, display robots on
// pedestals and a few small moving props; the camera follows it.
#include "platform/camera.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "scenes/automation/showroom_automation.h"
#include "scenes/showroom/showroom_demo_parts.h"
#include "scenes/showroom/showroom_scenes.h"
#include "showroom/camera_robot.h"
#include "showroom/enemy.h"
#include "showroom/pick_part.h"
#include "showroom/scoreboard.h"

namespace mf {

void build_robot_demo(Scene& scene) {
  RenderSettings& rs = render_settings();
  rs = RenderSettings{};
  rs.ambient_light = {0.48f, 0.5f, 0.62f, 1.0f};
  rs.sun_direction = {0.45f, -1.0f, -0.35f};
  rs.fog = true;
  rs.fog_color = {0.12f, 0.13f, 0.2f, 1};
  rs.fog_start = 28;
  rs.fog_end = 60;

  build_demo_arena(scene);
  GameObject& player = build_demo_player(scene);
  auto dummies = build_demo_dummies(scene);
  auto pickups = build_demo_pickups(scene);
  build_demo_display_robots(scene);
  build_demo_props(scene);

  // The camera starts at the robot, so that its zoom line points from the follow place
  // straight at the robot.
  auto& camera_object = scene.create("Main Camera");
  camera_object.tag = "MainCamera";
  camera_object.transform().local_position = demo_layout::kPlayerStart;
  auto& camera = camera_object.add<Camera>();
  camera.field_of_view = 45.0f;
  camera.background = {0.12f, 0.13f, 0.2f, 1};
  camera_object.add<showroom::CameraRobot>().target = player.handle();

  showroom::Scoreboard& scoreboard = build_demo_screen(scene);
  for (showroom::Enemy* d : dummies) d->scoreboard = Handle<showroom::Scoreboard>(&scoreboard);
  for (showroom::PickPart* p : pickups) p->scoreboard = Handle<showroom::Scoreboard>(&scoreboard);
  scene.create("Automation").add<ShowroomProbe>();
}

void register_robot_demo() { SceneManager::register_scene(kRobotDemoIndex, "robotdemo", build_robot_demo); }

}  // namespace mf
