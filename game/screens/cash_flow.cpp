#include "game/screens/cash_flow.h"

#include "platform/tween.h"
#include "platform/ui.h"

namespace mf {

void CashFlow::awake() { expose("getNedleRotation", [this] { getNedleRotation(); }); }

void CashFlow::on_enable() { button = Handle<Button>(get<Button>()); }

void CashFlow::getNedleRotation() {
  if (button) button->interactable = false;
  start_routine(burst());
}

Routine CashFlow::burst() {
  co_await wait_seconds(0.1f);
  for (int i = 0; i <= nocashToSpwn; ++i) {
    if (startingPoint && Endingpoint && animatedCashPrefab) {
      GameObject& coin = scene().instantiate(animatedCashPrefab, startingPoint->transform().position(),
                                             Quat(1, 0, 0, 0), startingPoint.get(), "cash");
      coin.set_active(true);
      Tweens::move(coin.transform(), Endingpoint->transform().position(), Animspeed)
          .set_ease(Ease::OutBack)
          .on_complete([h = coin.handle()] {
            if (h) destroy(*h);
          });
    }
    co_await wait_seconds(0.1f);
  }
}

}  // namespace mf
