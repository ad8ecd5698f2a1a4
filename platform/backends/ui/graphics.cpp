// Images: the part of the rect a fill draws.
#include <algorithm>

#include "platform/ui.h"

namespace mf {

Rect Image::filled_rect(Rect full) const {
  const float f = std::clamp(fill_amount, 0.0f, 1.0f);
  switch (fill_method) {
    case FillMethod::Horizontal:
      if (fill_origin == FillOrigin::Right) return {full.x + full.w * (1.0f - f), full.y, full.w * f, full.h};
      return {full.x, full.y, full.w * f, full.h};
    case FillMethod::Vertical:
      if (fill_origin == FillOrigin::Top) return {full.x, full.y, full.w, full.h * f};
      return {full.x, full.y + full.h * (1.0f - f), full.w, full.h * f};
    case FillMethod::Radial: break;
  }
  return full;
}

}  // namespace mf
