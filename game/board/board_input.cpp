// The board's touch input: press on a unit, hover to pick a drop target, follow the finger,
// and on release merge, move or put back.
#include "game/battle/players.h"
#include "game/board/cadre.h"
#include "game/board/game_controller.h"
#include "game/screens/ui_manager.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/render.h"

namespace mf {

namespace {
Camera* camera_of(const Handle<Camera>& cam) { return cam ? cam.get() : Camera::main(); }

void put_back(GameObject* holder, const Cadre& cell) {
  if (holder && cell.pos) holder->transform().set_position(cell.pos->transform().position());
}
}  // namespace

Cadre* GameController::cadre_under_pointer() const {
  Camera* camera = camera_of(cam);
  if (!camera) return nullptr;
  auto hit = Physics::raycast(camera->screen_point_to_ray(Input::pointer_position()), Physics::kInfinity, cadre_layer);
  if (!hit || !hit->object) return nullptr;
  return hit->object->get<Cadre>();
}

void GameController::active_move() {
  Cadre* cell = cadre_under_pointer();
  if (!cell) return;
  if (cell->has_din) {
    can_move = true;
    type_move = "monster";
    clicked_object = cell;
    character = cell->dinosaur_parent;
    cell->active = true;
  } else if (cell->has_warrior) {
    can_move = true;
    type_move = "warrior";
    clicked_object = cell;
    character = cell->warriors_parent;
    cell->active = true;
  }
}

void GameController::select_cadre() {
  Cadre* hovered = cadre_under_pointer();
  if (!hovered || !can_move) return;
  Cadre* clicked = clicked_object.get();
  bool eligible = (!hovered->has_din && !hovered->has_warrior) || hovered->active ||
                  (clicked && hovered->monster_type == clicked->monster_type && type_move == "monster") ||
                  (clicked && hovered->warrior_type == clicked->warrior_type && type_move == "warrior");
  if (!eligible) return;
  Debug::log(hovered->object().name);
  current_object = hovered;
  hovered->color_cadre();
  Cadre* previous = previous_object.get();
  if (!previous) {
    previous_object = hovered;
    return;
  }
  if (hovered != previous) {
    if (UiManager* ui = UiManager::instance.get()) ui->_vibrate();
    hovered->active = true;
    previous->active = false;
    previous->hide_color_cadre();
    previous_object = hovered;
  }
}

void GameController::move_object() {
  Camera* camera = camera_of(cam);
  if (!camera) return;
  auto hit = Physics::raycast(camera->screen_point_to_ray(Input::pointer_position()), Physics::kInfinity, ground_layer);
  if (!hit || !can_move) return;
  current_position_ray = Vec3(hit->point.x, 0.5f, hit->point.z);
  if (GameObject* holder = character.get()) holder->transform().set_position(current_position_ray);
}

void GameController::release() {
  Cadre* target = current_object.get();
  Cadre* clicked = clicked_object.get();
  if (!target || !clicked) {
    can_move = false;
    return;
  }
  target->hide_color_cadre();
  if (type_move == "monster") release_monster(*target, *clicked);
  else if (type_move == "warrior") release_warrior(*target, *clicked);

  target->active = false;
  character.reset();
  current_object.reset();
  clicked_object.reset();
  previous_object.reset();
  can_move = false;
}

void GameController::release_monster(Cadre& target, Cadre& clicked) {
  Players* army = players_scripts.get();
  if (&target == &clicked) {
    put_back(clicked.dinosaur_parent.get(), clicked);
    return;
  }
  if (target.has_din && target.monster_type == clicked.monster_type) {
    if (ParticleEffect* effect = target.effect_two.get()) effect->play();
    clicked.has_din = false;
    if (army) {
      army->remove_from_list_monster(clicked.active_monster.get());
      army->remove_from_list_monster(target.active_monster.get());
    }
    put_back(clicked.dinosaur_parent.get(), clicked);
    clicked.hide_all_monster();
    target.upgrate_level_and_active__monster(target.monster_type);
    get_to_list_empty_cadres(&clicked);
    if (army) army->add_to_list_active_monster(target.active_monster.get());
    clicked.monster_type = monster_type_enum::none;
    save_details_cadres();
  } else if (!target.has_din) {
    clicked.has_din = false;
    target.has_din = true;
    put_back(clicked.dinosaur_parent.get(), clicked);
    target.monster_type = clicked.monster_type;
    clicked.hide_all_monster();
    target.active_by_type_monster(target.monster_type);
    get_to_list_empty_cadres(&clicked);
    delete_from_list_cadres(&target);
    if (army) army->change_monster(clicked.active_monster.get(), target.active_monster.get());
    clicked.monster_type = monster_type_enum::none;
    save_details_cadres();
  }
}

void GameController::release_warrior(Cadre& target, Cadre& clicked) {
  Players* army = players_scripts.get();
  if (&target == &clicked) {
    put_back(clicked.warriors_parent.get(), clicked);
    return;
  }
  if (target.has_warrior && target.warrior_type == clicked.warrior_type) {
    if (ParticleEffect* effect = target.effect_two.get()) effect->play();
    clicked.has_warrior = false;
    if (army) {
      army->remove_from_list_warrior(clicked.active_warrior.get());
      army->remove_from_list_warrior(target.active_warrior.get());
    }
    put_back(clicked.warriors_parent.get(), clicked);
    clicked.hide_all_warriors();
    target.upgrate_level_and_active__warrior(target.warrior_type);
    get_to_list_empty_cadres(&clicked);
    if (army) army->add_to_list_active_warrior(target.active_warrior.get());
    clicked.warrior_type = warrior_type_enum::none;
    save_details_cadres();
  } else if (!target.has_warrior) {
    clicked.has_warrior = false;
    target.has_warrior = true;
    put_back(clicked.warriors_parent.get(), clicked);
    target.warrior_type = clicked.warrior_type;
    clicked.hide_all_warriors();
    target.active_by_type_warrior(target.warrior_type);
    get_to_list_empty_cadres(&clicked);
    delete_from_list_cadres(&target);
    if (army) army->change_warrior(clicked.active_warrior.get(), target.active_warrior.get());
    clicked.warrior_type = warrior_type_enum::none;
    save_details_cadres();
  }
}

}  // namespace mf
