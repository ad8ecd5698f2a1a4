#pragma once
// Draws what the UI system laid out (screen-space and world-space canvases) and the world texts:
// panels and images with their fill, pictures of models, built-in icons, labels and rich text,
// with the pressed and disabled looks of buttons and toggles.

#include <memory>
#include <vector>

#include "platform/backends/gles/font_atlas.h"
#include "platform/backends/gles/frame_view.h"
#include "platform/backends/gles/picture_cache.h"
#include "platform/backends/gles/quad_batch.h"
#include "platform/ui.h"

namespace mf::gles {

class UiPass {
 public:
  bool init(std::shared_ptr<FontAtlas> font, PictureCache* pictures);
  // One canvas. `matrix` maps its reference pixels to clip space.
  void draw_layer(const UiLayer& layer, const Mat4& matrix);
  // Every shown Text3D, turned to the camera or lying in its object's plane.
  void draw_world_texts(const FrameView& view);

 private:
  struct Look {
    Vec2 centre{0.0f};
    float scale = 1.0f;
    bool pressed = false;
    bool disabled = false;
  };
  void draw_image(const UiElement& e, const Rect& rect, const Look& look);
  void draw_text(const std::vector<RichSpan>& spans, const Rect& rect, float font_size, TextAnchor alignment,
                 bool bold, Vec4 color, Vec4 link_color, const Look& look);
  // Appends the glyph quads of one line, its pen starting at `origin` on the line's top, moving
  // along `right` with `down` pointing down the line; `scale` is units per raster pixel.
  void add_line(std::string_view text, Vec3 origin, Vec3 right, Vec3 down, float scale, bool bold, Vec4 color,
                Vec4 outline);

  std::shared_ptr<FontAtlas> font_;
  PictureCache* pictures_ = nullptr;
  QuadBatch batch_;
  std::vector<std::pair<const GameObject*, Look>> looks_;
};

}  // namespace mf::gles
