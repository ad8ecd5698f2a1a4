/*
 * Spawns copies of a prefab under the starting object, 0.1 s apart, and destroys each when its
 * flight ends. A press arrives through the exposed operation, which disables the button and starts
 * burst().
 */
#include "game/screens/cash_flow.h"

#include "platform/tween.h"
#include "platform/ui.h"

namespace mf {

void CashFlow::awake() { expose(Names::kNeedleRotation, [this] { get_needle_rotation(); }); }

void CashFlow::on_enable() { button = Handle<Button>(get<Button>()); }

void CashFlow::get_needle_rotation() {
  if (button) button->interactable = false;
  start_routine(burst());
}

Routine CashFlow::burst() {
  co_await wait_seconds(0.1f);
  for (int i = 0; i <= cash_to_spawn; ++i) {
    if (starting_point && ending_point && animated_cash_prefab) {
      GameObject& coin = scene().instantiate(animated_cash_prefab, starting_point->transform().position(),
                                             Quat(1, 0, 0, 0), starting_point.get(), "cash");
      coin.set_active(true);
      Tweens::move(coin.transform(), ending_point->transform().position(), anim_speed)
          .set_ease(Ease::OutBack)
          .on_complete([h = coin.handle()] {
            // The coin may be gone before its tween completes, so the callback holds a handle and
            // tests it.
            if (h) destroy(*h);
          });
    }
    co_await wait_seconds(0.1f);
  }
}

}  // namespace mf
