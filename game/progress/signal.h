#pragma once
// Change and result events of the progress owners. A listener belongs to a component (or any
// tracked thing) and is dropped once its owner is destroyed, so an event never reaches a
// component of a scene that has gone.
//
//   wallet.changed.connect(*this, [this](const Wallet& w) { show_balance(w.balance()); });

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/handle.h"

namespace mf {

template <class... Args>
class Signal {
 public:
  void connect(const Tracked& owner, std::function<void(Args...)> listener) {
    listeners_.push_back({owner.life_token(), std::move(listener)});
  }

  void emit(Args... args) {
    std::erase_if(listeners_, [](const Listener& l) { return l.owner.expired(); });
    // A listener may connect another one or destroy its owner while it runs.
    auto now = listeners_;
    for (auto& l : now)
      if (!l.owner.expired()) l.call(args...);
  }

  bool empty() const { return listeners_.empty(); }

 private:
  struct Listener {
    std::weak_ptr<void> owner;
    std::function<void(Args...)> call;
  };
  std::vector<Listener> listeners_;
};

}  // namespace mf
