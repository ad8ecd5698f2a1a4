// The screen's panels that pause the board: the card panel with its two tabs, the settings and
// the two unlock panels. Opening one turns the board's input off; closing turns it on again.
#include "game/board/game_controller.h"
#include "game/screens/ui_manager.h"
#include "platform/ui.h"

namespace mf {

namespace {
void show(const Handle<GameObject>& object, bool shown) {
  if (GameObject* o = object.get()) o->set_active(shown);
}
void enable(const Handle<Image>& image, bool on) {
  if (Image* i = image.get()) i->set_enabled(on);
}
void click_sound(const Handle<GameHooks>& hooks) { sound_of(hooks).play_interface("button"); }
}  // namespace

void UiManager::expose_panel_operations() {
  expose(Names::kOpenCardPanel, [this] { btn_open_card_panel(); });
  expose(Names::kCloseCardPanel, [this] { btn_close_card_panel(); });
  expose(Names::kShowMonsters, [this] { btn_show_monsters(); });
  expose(Names::kShowWarriors, [this] { btn_show_warriors(); });
  expose(Names::kOpenSettings, [this] { btn_open_setting(); });
  expose(Names::kCloseNewMonsterPanel, [this] { btn_close_new_character_monster_panel(); });
  expose(Names::kCloseNewWarriorPanel, [this] { btn_close_new_character_warrior_panel(); });
}

void UiManager::btn_show_monsters() {
  show(scroll_monster, true);
  show(scroll_warrior, false);
  enable(line_monster, true);
  enable(line_warrior, false);
  click_sound(hooks);
}

void UiManager::btn_show_warriors() {
  show(scroll_monster, false);
  show(scroll_warrior, true);
  enable(line_monster, false);
  enable(line_warrior, true);
  click_sound(hooks);
}

void UiManager::btn_open_card_panel() {
  set_board_input(false);
  show(card_panel, true);
  click_sound(hooks);
}

void UiManager::btn_close_card_panel() {
  set_board_input(true);
  show(card_panel, false);
  click_sound(hooks);
}

void UiManager::btn_open_setting() {
  set_board_input(false);
  show(setting_panel, true);
  click_sound(hooks);
}

// The melee panel hides before its click sounds, the ranged one after.
void UiManager::btn_close_new_character_monster_panel() {
  set_board_input(true);
  show(new_character_monster_panel, false);
  click_sound(hooks);
}

void UiManager::btn_close_new_character_warrior_panel() {
  set_board_input(true);
  click_sound(hooks);
  show(new_character_warrior_panel, false);
}

}  // namespace mf
