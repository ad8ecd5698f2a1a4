// The world around the board: camera, ground with its collider and walkable arena, backdrops.
#include "game/board/board_layers.h"
#include "platform/camera.h"
#include "platform/navigation.h"
#include "platform/physics.h"
#include "scenes/game/game_scene_art.h"
#include "scenes/game/game_scene_layout.h"
#include "scenes/game/game_scene_parts.h"
#include "scenes/shape_camera.h"

namespace mf {

GameWorld build_game_world(Scene& scene) {
  GameWorld world;
  auto& camera_object = scene.create("Main Camera");
  camera_object.tag = "MainCamera";
  auto& camera = camera_object.add<Camera>();
  add_shape_camera(camera_object,
                   {game_layout::kCameraPosition, game_layout::kCameraTarget, game_layout::kCameraFieldOfView},
                   {game_layout::kLandscapeCameraPosition, game_layout::kLandscapeCameraTarget,
                    game_layout::kLandscapeCameraFieldOfView});
  world.camera = &camera;

  // The drag follows the finger on this plane; units walk on the arena.
  auto& ground = scene.create("ground");
  ground.layer = kGroundLayer;
  ground.add<PlaneCollider>();
  auto& walkable = ground.add<NavMeshSource>();
  walkable.shape = NavMeshSource::Shape::Quad;
  walkable.size = game_layout::kArenaSize;
  walkable.center = game_layout::kArenaCentre;
  game_art::dress_ground(ground);

  for (int theme = 0; theme < 3; ++theme) {
    auto& backdrop = scene.create("backdrop_" + std::to_string(theme));
    game_art::dress_backdrop(backdrop, theme);
    backdrop.set_active(false);
    world.backdrops.push_back(backdrop.handle());
  }
  return world;
}

}  // namespace mf
