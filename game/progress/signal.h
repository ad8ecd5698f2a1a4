#pragma once
// Change and result events of the progress owners. A listener belongs to a component (or any
// tracked thing) and is dropped once its owner is destroyed, so an event never reaches a
// component of a scene that has gone.
//
//   wallet.changed.connect(*this, [this](const Wallet& w) { show_balance(w.balance()); });

#include <functional>
#include <utility>
#include <vector>

#include "platform/handle.h"

namespace mf {

template <class... Args>
class Signal {
 public:
  void connect(const Tracked& owner, std::function<void(Args...)> listener) {
    // A listener connected while the signal is being emitted joins after the emission, so the
    // list never moves under a running listener.
    (emitting_ ? joining_ : listeners_).push_back({owner.life_token(), std::move(listener)});
  }

  // Calls every listener whose owner lives, in the order they connected. Allocates nothing.
  void emit(Args... args) {
    std::erase_if(listeners_, [](const Listener& l) { return l.owner.expired(); });
    emitting_ = true;
    for (auto& l : listeners_)
      if (!l.owner.expired()) l.call(args...);
    emitting_ = false;
    for (auto& l : joining_) listeners_.push_back(std::move(l));
    joining_.clear();
  }

  bool empty() const { return listeners_.empty(); }

 private:
  struct Listener {
    LifeToken owner;
    std::function<void(Args...)> call;
  };
  std::vector<Listener> listeners_;
  std::vector<Listener> joining_;
  bool emitting_ = false;
};

}  // namespace mf
