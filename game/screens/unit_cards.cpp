/*
 * Turns the highest kind stored for a family into visible UI: a run of cards for the card panel,
 * or a single showcase for an unlock panel.
 */
#include "game/screens/unit_cards.h"

#include <algorithm>
#include <string>

#include "game/progress/progress.h"
#include "platform/log.h"
#include "platform/ui.h"

namespace mf {

namespace {
constexpr int kLockChild = 3;
}  // namespace

void unlock_cards(const std::vector<Handle<GameObject>>& cards, Family f) {
  // With six cards and a stored kind of 4, entries 1 to 3 unlock; a stored kind of 9 is cut to 6,
  // so the loop stays inside the list.
  int n = std::clamp(Progress::highest_kind(f), 0, static_cast<int>(cards.size()));
  for (int k = 1; k < n; ++k) {
    GameObject* card = cards[k].get();
    if (!card) continue;
    if (auto* image = card->get<Image>()) image->set_enabled(true);
    if (card->children().size() > kLockChild) card->children()[kLockChild]->set_active(false);
  }
}

void UnlockShowcase::show_unlock() {
  int kind = Progress::highest_kind(family);
  if (family == Family::ranged) Debug::log(std::to_string(kind));
  // Kind 2 gives entry 0, while kind 1 gives -1 and ends in the warning.
  int index = kind - 2;
  if (index < 0 || index >= static_cast<int>(showcases.size()) || !showcases[index]) {
    Debug::warning(UnitCards::Names::kLogNoShowcase + std::to_string(kind));
    return;
  }
  showcases[index]->set_active(true);
}

}  // namespace mf
