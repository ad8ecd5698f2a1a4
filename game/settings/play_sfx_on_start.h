#pragma once
// Plays a named effect where its object stands, as soon as the object starts.

#include <string>

#include "platform/object.h"

namespace mf {

class PlaySFXOnStart : public Component {
 public:
  std::string sfx;

  void start() override;
};

}  // namespace mf
