/*
 * Turns laid-out UI elements and world texts into quads for one shared batch. draw_layer first
 * collects the look of each button or toggle, then sends images and texts through draw_image and
 * draw_text, which apply the look of the nearest selectable ancestor. Both UI texts and world
 * texts end in add_line, which places glyphs along two free directions, so the same code serves
 * flat and 3D text. init must run first, because the draw calls use the font without a null check.
 */
#include "platform/backends/gles/ui_pass.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine.h"
#include "platform/rich_text.h"
#include "platform/text3d.h"

namespace mf::gles {
namespace {

// Built-in icons an Image can name as its sprite.
bool builtin_shape(std::string_view sprite, QuadShape& out) {
  static const std::pair<std::string_view, QuadShape> shapes[] = {
      {"circle", QuadShape::Circle}, {"star", QuadShape::Star},   {"heart", QuadShape::Heart},
      {"check", QuadShape::Check},   {"cross", QuadShape::Cross}, {"play", QuadShape::Play},
      {"ring", QuadShape::Ring},     {"coin", QuadShape::Coin},   {"gradient", QuadShape::Gradient},
  };
  for (const auto& [name, shape] : shapes)
    if (name == sprite) {
      out = shape;
      return true;
    }
  return false;
}

// Shrinks about the control's centre, not the rect's own, so a label keeps its place on its
// button. With centre x 125 and k 0.95, x 100 and width 50 become 101.25 and 47.5.
Rect scaled(const Rect& r, Vec2 centre, float k) {
  if (k == 1.0f) return r;
  return {centre.x + (r.x - centre.x) * k, centre.y + (r.y - centre.y) * k, r.w * k, r.h * k};
}

// Disabled wins over pressed. White at full alpha becomes 0.85 grey at alpha 0.8 when disabled,
// and 0.82 grey with its alpha kept when pressed.
Vec4 apply_look(Vec4 c, bool pressed, bool disabled) {
  if (disabled) {
    const float grey = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    c = Vec4(glm::mix(Vec3(c), Vec3(grey), 0.7f) * 0.85f, c.a * 0.8f);
  } else if (pressed) {
    c = Vec4(Vec3(c) * 0.82f, c.a);
  }
  return c;
}

// Light text gets a soft dark rim so it reads over bright art; dark text stays plain.
Vec4 outline_for(Vec4 c) {
  // White has luma 1 and gets the rim (0.25, 0.2, 0.25) at alpha 0.55. The zero vector for dark
  // text has alpha 0, which add_line reads as no outline.
  const float luma = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
  if (luma < 0.55f) return Vec4(0.0f);
  return {c.r * 0.25f, c.g * 0.2f, c.b * 0.25f, 0.55f * c.a};
}

// The bold font's widths, so bold labels wrap where they are drawn.
class BoldMeasure final : public TextMeasure {
 public:
  explicit BoldMeasure(FontAtlas& atlas) : atlas_(atlas) {}
  float width_of(std::string_view utf8, float font_size) const override { return atlas_.width_of(utf8, font_size, true); }
  // The atlas gives its line skip in raster pixels, so it is rescaled from the raster size to the
  // requested font size.
  float line_height(float font_size) const override {
    return atlas_.line_skip() / static_cast<float>(FontAtlas::kRasterSize) * font_size;
  }

 private:
  FontAtlas& atlas_;
};

}  // namespace

// The font is shared, but the picture cache is only borrowed and must outlive this pass. It may be
// null: draw_image then skips the picture path.
bool UiPass::init(std::shared_ptr<FontAtlas> font, PictureCache* pictures) {
  font_ = std::move(font);
  pictures_ = pictures;
  return batch_.init();
}

void UiPass::add_line(std::string_view text, Vec3 origin, Vec3 right, Vec3 down, float scale, bool bold, Vec4 color,
                      Vec4 outline) {
  constexpr float kAtlas = static_cast<float>(FontAtlas::kAtlasSize);
  float pen = 0;
  // next_code_point moves i past the bytes it read, so the loop has no step of its own.
  for (std::size_t i = 0; i < text.size();) {
    const Glyph& g = font_->glyph(next_code_point(text, i), bold);
    if (g.drawn) {
      // Glyph bearings and the pen are in raster pixels; scale turns them into the caller's units.
      // Corners run top left, top right, bottom right, bottom left.
      const float x0 = (pen + g.left) * scale, y0 = g.top * scale;
      const float w = static_cast<float>(g.w) * scale, h = static_cast<float>(g.h) * scale;
      Quad q;
      const Vec3 tl = origin + right * x0 + down * y0;
      q.corners[0] = tl;
      q.corners[1] = tl + right * w;
      q.corners[2] = tl + right * w + down * h;
      q.corners[3] = tl + down * h;
      q.uv0 = {static_cast<float>(g.x) / kAtlas, static_cast<float>(g.y) / kAtlas};
      q.uv1 = {static_cast<float>(g.x + g.w) / kAtlas, static_cast<float>(g.y + g.h) / kAtlas};
      q.color = color;
      q.shape = QuadShape::Glyph;
      // Outline width in distance-field units: about a twelfth of the em.
      q.param = outline.a > 0 ? 0.3f : 0.0f;
      q.extra = outline;
      q.size = {w, h};
      batch_.add(q);
    }
    // The pen moves even for glyphs with nothing to draw, or blanks would take no room.
    pen += g.advance;
  }
}

void UiPass::draw_text(const std::vector<RichSpan>& spans, const Rect& rect, float font_size, TextAnchor alignment,
                       bool bold, Vec4 color, Vec4 link_color, const Look& look) {
  if (!font_->ok() || spans.empty() || font_size <= 0) return;
  // Rect and font size take the same scale before layout, so the text shrinks together with the
  // control it sits on.
  const Rect area = scaled(rect, look.centre, look.scale);
  const float size = font_size * look.scale;
  const FontMeasure regular(font_);
  const BoldMeasure heavy(*font_);
  const TextMeasure& measure = bold ? static_cast<const TextMeasure&>(heavy) : regular;
  const TextLayout layout = layout_text(spans, area, size, alignment, measure);
  const float k = size / static_cast<float>(FontAtlas::kRasterSize);
  for (const TextRun& run : layout.runs) {
    // The rim is derived from the colour after the look is applied, so it fades with a disabled
    // label: white text at alpha 0.8 gets a rim of alpha 0.44.
    const Vec4 c = apply_look(run.link.empty() ? color : link_color, look.pressed, look.disabled);
    // Centres the font's own line height inside the run's box, which may differ from it.
    const float top = run.box.y + (run.box.h - font_->line_skip() * k) * 0.5f;
    add_line(run.text, {run.box.x, top, 0}, {1, 0, 0}, {0, 1, 0}, k, bold, c, outline_for(c));
  }
}

void UiPass::draw_image(const UiElement& e, const Rect& full, const Look& look) {
  const Image& image = *e.image;
  Vec4 color = apply_look(image.color, look.pressed, look.disabled);
  if (color.a <= 0.0f) return;
  Rect r = scaled(full, look.centre, look.scale);
  QuadShape shape = QuadShape::RoundedRect;
  // A known picture is tried before the built-in icons. If its texture is 0 nothing is drawn,
  // rather than a plain panel in its place.
  if (!image.sprite.empty() && pictures_ && Pictures::has(image.sprite)) {
    const GLuint texture = pictures_->texture(image.sprite);
    if (!texture) return;
    // Pictures are square: fit them inside the rect.
    const float side = std::min(r.w, r.h);
    Quad q = flat_quad(r.x + (r.w - side) * 0.5f, r.y + (r.h - side) * 0.5f, side, side);
    q.uv0 = {0, 1};  // the picture's rows start at the bottom
    q.uv1 = {1, 0};
    q.color = color;
    q.shape = QuadShape::Texture;
    q.texture = texture;
    batch_.add(q);
    return;
  }
  // A name that matches no icon leaves shape untouched, so the image is drawn as a rounded panel.
  if (!image.sprite.empty()) builtin_shape(image.sprite, shape);
  if (image.fill_amount <= 0.0f) return;
  // A partial radial fill keeps the full rect and leaves the cut to the shader, which gets the
  // fraction in param and the start side in extra.x. The sprite's icon shape is not used on this
  // path.
  if (image.fill_method == FillMethod::Radial && image.fill_amount < 1.0f) {
    Quad q = flat_quad(r.x, r.y, r.w, r.h);
    q.color = color;
    q.shape = QuadShape::RadialFill;
    q.param = image.fill_amount;
    const float origin = image.fill_origin == FillOrigin::Top     ? 0.0f
                         : image.fill_origin == FillOrigin::Right ? 1.0f
                         : image.fill_origin == FillOrigin::Bottom ? 2.0f
                                                                  : 3.0f;
    q.extra = {origin, 0, 0, 0};
    batch_.add(q);
    return;
  }
  // A radial image only gets here when full, so it keeps its whole rect; the other fill methods
  // crop the rect instead.
  const Rect filled = image.fill_method == FillMethod::Radial ? r : image.filled_rect(r);
  if (filled.w <= 0.0f || filled.h <= 0.0f) return;
  Quad q = flat_quad(filled.x, filled.y, filled.w, filled.h);
  q.color = color;
  q.shape = shape;
  // The meaning of param depends on the shape: a corner radius that shrinks with the look, or for
  // a ring 6% of the shorter side, so 4.8 for a 100 by 80 rect.
  q.param = shape == QuadShape::RoundedRect ? image.corner_radius * look.scale
            : shape == QuadShape::Ring      ? std::min(filled.w, filled.h) * 0.06f
                                            : 0.0f;
  // A gradient's second colour is a lighter version of the first, capped at white: a channel of
  // 0.5 becomes 0.705.
  if (shape == QuadShape::Gradient) q.extra = Vec4(glm::min(Vec3(color) * 1.25f + 0.08f, Vec3(1.0f)), color.a);
  batch_.add(q);
}

void UiPass::draw_layer(const UiLayer& layer, const Mat4& matrix) {
  batch_.begin(matrix, font_->texture());
  // Buttons and toggles shrink a little while held and grey out when not interactable; what is
  // drawn on them follows.
  looks_.clear();
  // Looks are gathered in a pass of their own, so an element finds its control's look even if the
  // control comes later in the list.
  for (const UiElement& e : layer.elements)
    if (e.selectable) {
      Look l;
      // A control that is held but not interactable counts as disabled only, so it does not
      // shrink.
      l.pressed = e.selectable->pressed() && e.selectable->interactable;
      l.disabled = !e.selectable->interactable;
      l.scale = l.pressed ? 0.95f : 1.0f;
      l.centre = e.rect.center();
      looks_.emplace_back(e.object, l);
    }
  // Climbs from the object itself through its parents, so the nearest selectable decides. Without
  // one the default look changes nothing.
  auto look_of = [&](const GameObject* o) {
    for (; o; o = o->parent())
      for (const auto& [owner, l] : looks_)
        if (owner == o) return l;
    return Look{};
  };
  for (const UiElement& e : layer.elements) {
    if (!e.image && !e.label && !e.rich_text) continue;
    const Look look = looks_.empty() ? Look{} : look_of(e.object);
    // One element's image is added before its texts, so that they follow it in the batch.
    if (e.image) draw_image(e, e.rect, look);
    if (e.label && !e.label->text.empty())
      draw_text({RichSpan{e.label->text, ""}}, e.rect, e.label->font_size * e.scale.y, e.label->alignment, e.label->bold,
                e.label->color, e.label->color, look);
    if (e.rich_text && !e.rich_text->text.empty())
      draw_text(parse_rich_text(e.rich_text->text), e.rect, e.rich_text->font_size * e.scale.y, e.rich_text->alignment,
                e.rich_text->bold, e.rich_text->color, e.rich_text->link_color, look);
  }
  batch_.flush();
}

void UiPass::draw_world_texts(const FrameView& view) {
  if (!font_->ok()) return;
  batch_.begin(view.view_proj, font_->texture());
  for (const Text3D* t : Text3D::live()) {
    if (!t->active_and_enabled() || t->text.empty()) continue;
    const Transform& tr = t->transform();
    // Here font_size is the height of a whole line in local units. The absolute value keeps
    // mirrored objects readable in size, and a zero scale is skipped below.
    const float line = t->font_size * std::abs(tr.lossy_scale().y);
    if (line <= 0) continue;
    const Vec3 right = t->face_camera ? view.camera_right : tr.right();
    const Vec3 up = t->face_camera ? view.camera_up : tr.up();
    // World units per raster pixel, chosen so that one line skip of the font spans exactly one
    // line height.
    const float k = line / font_->line_skip();
    const int lines = t->line_count();
    const Vec3 anchor = t->anchor_world_position();
    const Vec4 outline{t->color.r * 0.3f, t->color.g * 0.18f, t->color.b * 0.1f, 0.85f * t->color.a};
    std::size_t start = 0;
    for (int n = 0; n < lines; ++n) {
      std::size_t end = t->text.find('\n', start);
      if (end == std::string::npos) end = t->text.size();
      const std::string_view text = std::string_view(t->text).substr(start, end - start);
      // Measured at raster size the width comes out in raster pixels, and k makes it world units.
      // It is measured bold because the line is drawn bold.
      const float width = font_->width_of(text, static_cast<float>(FontAtlas::kRasterSize), true) * k;
      const float x = t->alignment == TextAlign::Left ? 0.0f : t->alignment == TextAlign::Right ? -width : -width * 0.5f;
      // Centres the block on the anchor: three lines have their tops at 1.5, 0.5 and -0.5 line
      // heights along up.
      const float top = line * (static_cast<float>(lines) * 0.5f - static_cast<float>(n));
      add_line(text, anchor + right * x + up * top, right, -up, k, true, t->color, outline);
      start = end + 1;
    }
  }
  batch_.flush();
}

}  // namespace mf::gles
