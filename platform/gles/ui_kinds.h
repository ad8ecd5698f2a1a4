#pragma once
// Which components the UI passes draw.

#include "platform/object.h"

namespace mf::gles {
bool is_ui_component(Component& c);
}  // namespace mf::gles
