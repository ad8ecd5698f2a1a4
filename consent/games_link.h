#pragma once
// Opens a URL that a control passes to it (a store page, the privacy policy). The URL goes to
// the platform unchanged and never through a shell.

#include <string>

#include "platform/object.h"

namespace mf {

class GamesLink : public Component {
 public:
  void open_link(const std::string& link);
};

}  // namespace mf
