#include "game/screens/unit_cards.h"

#include <algorithm>

#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/ui.h"

namespace mf {

namespace {
constexpr int kLockChild = 3;

void show_showcase(const std::vector<Handle<GameObject>>& showcases, int level) {
  int index = level - 2;
  if (index < 0 || index >= static_cast<int>(showcases.size()) || !showcases[index]) {
    Debug::warning("no showcase for level " + std::to_string(level));
    return;
  }
  showcases[index]->set_active(true);
}
}  // namespace

void unlock_cards(const std::vector<Handle<GameObject>>& cards, std::string_view count_key) {
  int n = std::clamp(PlayerPrefs::get_int(count_key), 0, static_cast<int>(cards.size()));
  for (int k = 1; k < n; ++k) {
    GameObject* card = cards[k].get();
    if (!card) continue;
    if (auto* image = card->get<Image>()) image->set_enabled(true);
    if (card->children().size() > kLockChild) card->children()[kLockChild]->set_active(false);
  }
}

void CardMonster::unlock_active_monsters() { unlock_cards(list_monster_cards, "count_monster"); }
void CardWarrior::unlock_active_warrior() { unlock_cards(list_warrior_cards, "count_warrior"); }

void NewCharacterMonster::show_unlock_monster() { show_showcase(list_monsters, PlayerPrefs::get_int("count_monster")); }

void NewCharacterWarrior::show_unlock_warrior() {
  int level = PlayerPrefs::get_int("count_warrior");
  Debug::log(std::to_string(level));
  show_showcase(list_warriors, level);
}

}  // namespace mf
