#pragma once
// Text drawn in the world, such as the floating coin texts over units ("5$").
//
// Plain data on a component; the renderer draws every shown, enabled Text3D with non-empty
// text each frame (Text3D::live() lists them without a scene walk). Headless runs keep the
// data and draw nothing.
//
//   auto& t = object.add<Text3D>();
//   t.text = "5$";
//   t.color = {1, 0.85f, 0.1f, 1};
//   t.anchored_position.x = Random::range(-1.0f, 1.0f);

#include <string>
#include <vector>

#include "platform/object.h"

namespace mf {

enum class TextAlign { Left, Center, Right };

class Text3D : public Component {
 public:
  Text3D();
  ~Text3D() override;

  std::string text;            // UTF-8; "\n" starts a new line
  Vec4 color{1, 1, 1, 1};      // RGBA 0..1
  float font_size = 1;         // world units per line (line height); the object's scale applies too
  // Offset of the text from the object's origin along the object's own x and y axes, in world
  // units (not scaled by the object).
  Vec2 anchored_position{0.0f};
  bool face_camera = true;     // turn towards the camera; false: lie in the object's x/y plane
  TextAlign alignment = TextAlign::Center;  // horizontal, about the anchor; lines centre vertically

  // World position of the anchor: the object's position moved by `anchored_position`.
  Vec3 anchor_world_position() const;
  int line_count() const;  // 0 for empty text

  // Every Text3D alive now, in creation order (hidden ones included: check active_and_enabled).
  static const std::vector<Text3D*>& live();
};

}  // namespace mf
