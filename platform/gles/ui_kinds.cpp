/*
 * Answers no for every component without looking at it.
 */
#include "platform/gles/ui_kinds.h"

namespace mf::gles {
bool is_ui_component(Component&) { return false; }
}  // namespace mf::gles
