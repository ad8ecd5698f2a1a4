#include "scenes/lab/lab_scene.h"

#include <string>
#include <vector>

#include "ads/ad_objects.h"
#include "ads/call_points.h"
#include "ads/ovlo_ad_manager.h"
#include "ads/quorvel_ads_helper.h"
#include "art/mesh_builder.h"
#include "art/palette.h"
#include "art/robot_animation.h"
#include "art/robot_materials.h"
#include "art/robot_parts.h"
#include "game/screens/complete_popup.h"
#include "game/screens/countdown.h"
#include "game/screens/game_constants.h"
#include "game/settings/play_sfx_on_start.h"
#include "platform/animation.h"
#include "platform/app.h"
#include "platform/camera.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "scenes/automation/lab_automation.h"
#include "scenes/game/game_scene_settings.h"
#include "scenes/shape_camera.h"
#include "scenes/showroom/showroom_ui.h"
#include "scenes/ui_shape.h"
#include "showroom/blend_shape_listing.h"
#include "showroom/car_destruction_script.h"
#include "showroom/rag_doll.h"

namespace mf {

namespace {

using namespace showroom_ui;
using art::palette::rgb;

constexpr Vec4 kTimer{0.22f, 0.36f, 0.62f, 0.95f};
constexpr Vec4 kPopup{0.85f, 0.42f, 0.18f, 0.95f};
constexpr Vec4 kProps{0.18f, 0.55f, 0.5f, 0.95f};
constexpr Vec4 kPrimary{0.36f, 0.3f, 0.66f, 0.95f};
constexpr Vec4 kSecondary{0.72f, 0.2f, 0.3f, 0.95f};
// The effect the sound button plays where it stands: one of the game's own.
constexpr const char* kLabSound = "addmonstersound";

struct Choice {
  const char* operation;  // also the button's object name
  const char* text;
};

// Equal buttons across the panel's width, bound to `target`'s operations.
void row(GameObject& parent, float y, Vec4 colour, GameObject& target, const std::vector<Choice>& choices) {
  const float gap = 10, width = 1000;
  const float w = (width - gap * static_cast<float>(choices.size() - 1)) / static_cast<float>(choices.size());
  for (std::size_t i = 0; i < choices.size(); ++i)
    button(parent, choices[i].operation, {20 + static_cast<float>(i) * (w + gap), y, w, 80}, choices[i].text, colour,
           &target, choices[i].operation, 24);
}

Button& action(GameObject& parent, const char* name, Rect rect, const char* text, Vec4 colour) {
  Button& b = button(parent, name, rect, text, colour, nullptr, "", 26);
  b.operation = name;
  return b;
}

// A wide window grows the panel of buttons down the right by this much, so that its buttons keep a
// finger's size.
constexpr float kWidePanelScale = 1.15f;

void build_world(Scene& scene) {
  auto& camera_object = scene.create("Main Camera");
  camera_object.tag = "MainCamera";
  auto& camera = camera_object.add<Camera>();
  camera.background = {0.1f, 0.11f, 0.17f, 1};
  // Aimed below the props, so that they stand in the strip between the top bar and the panel.
  const CameraFraming tall{{0, 4.0f, 17.0f}, {0, -1.6f, 0}, 32.0f};
  // A wide window moves the camera along its own right and up (world units): the props move left
  // and down on the screen, out from under the panel and the title.
  Transform& t = camera_object.transform();
  t.local_position = tall.position;
  t.look_at(tall.target);
  const Vec3 shift = t.right() * 5.0f + t.up() * 2.5f;
  add_shape_camera(camera_object, tall, {tall.position + shift, tall.target + shift, tall.field_of_view});

  auto& floor = scene.create("floor");
  art::MeshBuilder ground;
  ground.box({0, -0.05f, 0}, {12, 0.1f, 7});
  floor.add<MeshRenderer>(ground.build(), std::vector{make_material("lab_floor", rgb(70, 74, 96))});

  // A robot standing at work until its animator lets go (1 to 4 s), frozen where it was.
  auto& robot = scene.create("ragdoll_robot");
  robot.transform().local_position = {-1.4f, 0, 0};
  robot.transform().set_euler_angles({0, 20, 0});
  art::build_robot(robot, {2, 2, 2, 2, 2}, art::robot_materials(), 3);
  robot.add<Animator>().controller = art::robot_controller(robot);
  robot.add<showroom::RagDoll>();
  robot.add<showroom::BlendShapeListing>();

  // The car and its wreck: the wreck waits hidden under the car until the damage swaps them.
  auto& car = scene.create("car");
  car.transform().local_position = {1.3f, 0, 0.8f};
  car.transform().local_scale = Vec3(1.2f);
  car.transform().set_euler_angles({0, -25, 0});
  art::MeshBuilder body;
  body.box({0, 0.45f, 0}, {1.1f, 0.45f, 2.0f}, 0.08f).box({0, 0.85f, -0.1f}, {0.9f, 0.4f, 1.0f}, 0.08f);
  body.next_slot();
  for (float x : {-0.55f, 0.55f})
    for (float z : {-0.65f, 0.65f}) body.sphere({x, 0.25f, z}, {0.12f, 0.25f, 0.25f}, 1, true);
  car.add<MeshRenderer>(body.build(),
                        std::vector{make_material("lab_car", rgb(40, 140, 230)), make_material("lab_tyre", rgb(30, 30, 34))});
  auto& wreck = scene.create("wreck", &car);
  art::MeshBuilder crushed;
  crushed.box({0, 0.25f, 0}, {1.2f, 0.3f, 2.1f}).box({0.1f, 0.5f, -0.2f}, {0.8f, 0.2f, 0.9f});
  wreck.add<MeshRenderer>(crushed.build(), std::vector{make_material("lab_wreck", rgb(60, 55, 52))});
  wreck.set_active(false);
  car.add<showroom::CarDestructionScript>().wrecked_car = wreck.handle();
}

void build_screen(Scene& scene, Handle<AudioPlayer> effects) {
  // A wide window keeps the controls a finger's size: the title over the props on the left, the
  // panel of buttons down the right (the camera's placing grows it and moves the props aside).
  Screen::set_turned_landscape(true);
  GameObject& canvas = screen_canvas(scene, "Canvas");
  auto& shapes = canvas.add<ShapeLayout>();
  GameObject& top = panel(canvas, "topbar", {20, 20, 1040, 130});
  place_both(shapes, top, {20, 20, 1040, 130}, {20, 20, 660, 130});
  Label& title = label(top, "title", {30, 10, 700, 110}, "COMPONENT LAB", 52, TextAnchor::Left);
  title.object().add<FitText>().font_size = 52;
  place_both(shapes, title.object(), {30, 10, 700, 110}, {24, 10, 410, 110});
  Button& exit = action(top, "ExitGame", {840, 20, 180, 90}, "EXIT", {0.55f, 0.12f, 0.16f, 0.95f});
  exit.on_click.add_listener([] { App::quit(); });
  place_both(shapes, exit.object(), {840, 20, 180, 90}, {474, 20, 170, 90});

  const Rect board_tall{20, 870, 1040, 850};
  GameObject& board = panel(canvas, "panel", board_tall);
  place_both(shapes, board, board_tall, {1900 - 1040 * kWidePanelScale, 20, 1040, 850});
  if (GameObject* camera = scene.find("Main Camera")) {
    ShapeCamera& shape_camera = *camera->get<ShapeCamera>();
    shape_camera.placed = [panel = board.handle()](bool wide) {
      if (GameObject* p = panel.get()) p->transform().local_scale = Vec3(wide ? kWidePanelScale : 1.0f);
    };
    shape_camera.place();
  }

  // The timed mode's countdown, started by hand: it turns orange for its last ten seconds.
  GameObject& timer_label = scene.create("timer", &board);
  timer_label.add<RectTransform>().anchor_at({0, 0}, {300, 80}, {30, 20});
  auto& timer_text = timer_label.add<Label>();
  timer_text.font_size = 44;
  timer_text.bold = true;
  timer_text.alignment = TextAnchor::Left;
  auto& countdown = timer_label.add<Countdown>();
  countdown.text = Handle<Label>(&timer_text);
  Handle<Countdown> timer(&countdown);
  action(board, "startTimer", {340, 20, 300, 80}, "START 15 s", kTimer).on_click.add_listener([timer] {
    GameConstants::is_game_started = true;
    if (timer) timer->start_timer(15.0f);
  });

  // The level-complete popup counts its time and coins up, then shows its two buttons.
  GameObject& popup = panel(board, "CompletePopup", {660, 10, 360, 200}, {0.12f, 0.14f, 0.22f, 0.95f}, 20);
  auto& complete = popup.add<CompletePopup>();
  complete.total_time = 83.5f;
  complete.total_coins = 1250;
  complete.Time = Handle<Label>(&label(popup, "Time", {10, 10, 340, 50}, "", 32));
  complete.Coins = Handle<Label>(&label(popup, "Coins", {10, 60, 340, 50}, "", 32));
  Button& next = button(popup, "NextBtn", {10, 120, 165, 70}, "NEXT", kPopup, nullptr, "", 24);
  Button& home = button(popup, "HomBtn", {185, 120, 165, 70}, "HOME", kPopup, nullptr, "", 24);
  next.object().set_active(false);
  home.object().set_active(false);
  complete.next_button = next.object().handle();
  complete.home_button = home.object().handle();
  button(board, CompletePopup::Names::kStartCountUp, {340, 120, 300, 80}, "COUNT UP", kPopup, &popup, CompletePopup::Names::kStartCountUp, 26);

  // One sound per press, played where a new object starts.
  action(board, "PlaySFXOnStart", {20, 240, 490, 80}, "SOUND ON START", kProps).on_click.add_listener([effects] {
    GameObject& o = SceneManager::active().create("sound_on_start");
    auto& sound = o.add<PlaySFXOnStart>();
    sound.sfx = kLabSound;
    sound.player = effects;
    destroy(o, 1.0f);
  });
  GameObject* car = scene.find("car");
  Handle<showroom::CarDestructionScript> wreck = car->get<showroom::CarDestructionScript>();
  action(board, "TakeDamage", {530, 240, 490, 80}, "WRECK THE CAR", kProps).on_click.add_listener([wreck] {
    if (wreck) wreck->take_damage(1.0f);
  });

  // Primary-network slots one by one (no fallback, no network check), then the secondary
  // network through its own manager.
  GameObject& slots = scene.create("DemoAdCaller");
  slots.add<DemoAdCaller>();
  GameObject& secondary = scene.create("Ovlo_adManager");
  secondary.add<OvloAdManager>();
  label(board, "label_primary", {30, 355, 600, 40}, "PRIMARY SLOTS", 26, TextAnchor::Left);
  action(board, "LoadAllAds", {640, 335, 380, 80}, "LOAD SLOTS", kPrimary).on_click.add_listener([] {
    QuorvelAdsHelper::load_all_ads();
  });
  row(board, 425, kPrimary, slots,
      {{"Show_Demo_SmaertBanner_1", "BANNER 1"}, {"Show_Demo_SmaertBanner_2", "BANNER 2"},
       {"Show_Demo_SmaertBanner_3", "BANNER 3"}, {"Hide_All_Top_Banners", "HIDE"}});
  row(board, 515, kPrimary, slots,
      {{"Show_Demo_RectBanner_1", "RECT 1"}, {"Show_Demo_RectBanner_2", "RECT 2"}, {"Show_Demo_RectBanner_3", "RECT 3"},
       {"Hide_All_Rect_Banners", "HIDE"}});
  row(board, 605, kPrimary, slots,
      {{"showInterstitial_Ad_1", "FULL 1"}, {"showInterstitial_Ad_2", "FULL 2"}, {"showInterstitial_Ad_3", "FULL 3"},
       {"showRewarded_Ad_1", "REWARD 1"}, {"showRewarded_Ad_2", "REWARD 2"}, {"showRewarded_Ad_3", "REWARD 3"}});
  label(board, "label_secondary", {30, 695, 600, 40}, "SECONDARY NETWORK", 26, TextAnchor::Left);
  row(board, 745, kSecondary, secondary,
      {{"Show_Ovlo_Top_Banner", "BANNER"}, {"Hide_Ovlo_Top_Banner", "HIDE"}, {"Show_Ovlo_Interstitial_Ad", "FULL"},
       {"Show_Ovlo_Rewarded_Ad", "REWARD"}});
}

void build_lab(Scene& scene) {
  render_settings() = RenderSettings{};
  GameConstants::reset_all_static_again();  // the countdown waits for its button
  add_ads_plugin(scene);
  const SoundServices sound = build_sound_services(scene);
  build_world(scene);
  build_screen(scene, Handle<AudioPlayer>(sound.effects));
  scene.create("Automation").add<LabProbe>();
}

}  // namespace

void register_lab_scene() { SceneManager::register_scene(kLabSceneIndex, "lab", build_lab); }

}  // namespace mf
