#pragma once
// Events of the ad packages: a list of handlers that game code connects to and disconnects from.
// Events are raised on the main thread only (the packages hand every answer of their worker
// thread to the main thread first), so no locking is needed here.

#include <functional>
#include <utility>
#include <vector>

namespace mf::ads {

using HandlerId = int;

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(const Args&...)>;

  HandlerId connect(Handler handler) {
    handlers_.emplace_back(++last_id_, std::move(handler));
    return last_id_;
  }
  // Disconnecting an id that is not connected does nothing.
  void disconnect(HandlerId id) {
    std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
  }
  void disconnect_all() { handlers_.clear(); }
  std::size_t handler_count() const { return handlers_.size(); }

  // Calls every handler connected when the event is raised, in the order they were connected.
  void raise(const Args&... args) const {
    auto copy = handlers_;  // a handler may connect or disconnect others
    for (auto& [id, handler] : copy) handler(args...);
  }

 private:
  std::vector<std::pair<HandlerId, Handler>> handlers_;
  HandlerId last_id_ = 0;
};

}  // namespace mf::ads
