// Canvas and RectTransform geometry: from anchors, pivots and scales to rects.
#include "platform/backends/ui/rect_layout.h"

#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/screen.h"
#include "platform/backends/ui/ui_state.h"

namespace mf {

struct UiLayoutAccess {
  static Vec2& synced(RectTransform& rect) { return rect.synced_local_; }
};

namespace ui_detail {

// With pivot x 100, width 40, pivot fraction 0.5 and scale -1, a is 120 and b is 80, so the rect
// is put in order as x 80, width 40.
Rect Frame::rect() const {
  Vec2 scaled = size * scale;
  Vec2 a = pivot - pivot_fraction * scaled;
  Vec2 b = a + scaled;
  // A negative scale mirrors the rect; it still covers the same area.
  Vec2 lo = glm::min(a, b), hi = glm::max(a, b);
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Rect screen_reference_rect() {
  // Without an engine there is no scale to ask for, so zero leads to the fixed reference size and
  // the division below is never by zero.
  float k = Engine::exists() ? Screen::ui_scale() : 0.0f;
  if (!(k > 0.0f)) return {0.0f, 0.0f, Screen::kReferenceWidth, Screen::kReferenceHeight};
  Vec2 top_left = Screen::screen_to_reference({0.0f, 0.0f});
  return {top_left.x, top_left.y, Screen::width() / k, Screen::height() / k};
}

Frame canvas_frame(const Canvas* canvas) {
  Rect r = canvas ? canvas->reference_rect() : screen_reference_rect();
  return {.pivot = r.center(), .scale = Vec2(1.0f), .size = r.size(), .pivot_fraction = Vec2(0.5f)};
}

// Turns anchors into a size and a pivot point measured from the parent's pivot. Parents must be
// placed before their children, because the result builds on the parent's size, scale and pivot.
Frame child_frame(const Frame& parent, GameObject& child, float units_per_pixel, bool write_back) {
  Transform& t = child.transform();
  const Vec2 local{t.local_position.x, t.local_position.y};
  const float upp = units_per_pixel > 0.0f ? units_per_pixel : 1.0f;
  Frame out;
  out.scale = parent.scale * Vec2(t.local_scale.x, t.local_scale.y);
  Vec2 pivot_local;  // relative to the parent's pivot, parent's unscaled pixels, y down
  if (RectTransform* rt = child.get<RectTransform>()) {
    Vec2& synced = UiLayoutAccess::synced(*rt);
    Vec2 anchored = rt->anchored_position;
    // A Transform that differs from the last synced place was moved from outside, and the
    // difference is added to the anchored position. Its y points up while the canvas's points
    // down, hence the swapped operands: 0.5 up at 0.01 units per pixel becomes -50 pixels.
    if (local != synced) anchored += Vec2(local.x - synced.x, synced.y - local.y) / upp;
    Vec2 parent_min = -parent.pivot_fraction * parent.size;
    out.size = (rt->anchor_max - rt->anchor_min) * parent.size + rt->size_delta;
    out.pivot_fraction = rt->pivot;
    // The anchored position counts from a point between the two anchors, chosen by the pivot
    // fraction; when both anchors are equal it is that anchor.
    pivot_local = parent_min + glm::mix(rt->anchor_min, rt->anchor_max, rt->pivot) * parent.size + anchored;
    if (write_back) {
      rt->anchored_position = anchored;
      Vec2 written{pivot_local.x * upp, -pivot_local.y * upp};
      t.local_position.x = written.x;
      t.local_position.y = written.y;
      // Remembering what was written makes the next call see no difference; otherwise the same
      // move would be added again.
      synced = written;
    }
  } else {
    // Fills the parent; its own Transform still offsets it, as it does for any object.
    out.size = parent.size;
    out.pivot_fraction = parent.pivot_fraction;
    pivot_local = Vec2(local.x, -local.y) / upp;
  }
  // The parent's scale moves this pivot; the child's own scale does not, it acts around the pivot.
  out.pivot = parent.pivot + parent.scale * pivot_local;
  return out;
}

namespace {
// The frame of `object` from the canvas's down through its ancestors below `top`, outermost
// first; recursive so that asking allocates nothing (labels ask every frame).
Frame frame_below(GameObject* object, const GameObject* top, const Frame& canvas, float upp) {
  // The canvas's own object takes the canvas frame instead of being placed as a child. With no
  // canvas, top is null and the climb ends above the root.
  if (!object || object == top) return canvas;
  return child_frame(frame_below(object->parent(), top, canvas, upp), *object, upp, false);
}
}  // namespace

Frame place_of(GameObject& object) {
  Canvas* canvas = object.get_in_parent<Canvas>();
  const GameObject* top = canvas ? &canvas->object() : nullptr;
  const float upp = canvas ? canvas->transform_units_per_pixel() : 1.0f;
  return frame_below(&object, top, canvas_frame(canvas), upp);
}

std::optional<Vec2> screen_to_canvas(const Canvas& canvas, Vec2 screen) {
  if (canvas.render_mode == RenderMode::ScreenSpace) return Screen::screen_to_reference(screen);
  Camera* camera = Camera::main();
  if (!camera) return std::nullopt;
  Mat4 to_world = canvas.canvas_to_world();
  // A canvas flattened to nothing, such as one scaled to zero, has no inverse.
  if (std::abs(glm::determinant(to_world)) < 1e-12f) return std::nullopt;
  Mat4 to_canvas = glm::inverse(to_world);
  Ray ray = camera->screen_point_to_ray(screen);
  Vec3 origin = Vec3(to_canvas * Vec4(ray.origin, 1.0f));
  // The zero as fourth component keeps the canvas's translation out of the direction.
  Vec3 direction = Vec3(to_canvas * Vec4(ray.direction, 0.0f));
  if (std::abs(direction.z) < 1e-9f) return std::nullopt;
  // In canvas space the canvas is the plane z = 0, so this solves origin.z + along * direction.z =
  // 0: origin.z 10 and direction.z -2 give 5. A negative result lies behind the ray's start, and a
  // ray parallel to the plane was turned away above.
  float along = -origin.z / direction.z;
  if (along < 0.0f) return std::nullopt;
  Vec3 p = origin + along * direction;
  return Vec2(p.x, p.y);
}

std::optional<Vec2> canvas_to_screen(const Canvas& canvas, Vec2 canvas_point) {
  if (canvas.render_mode == RenderMode::ScreenSpace) return Screen::reference_to_screen(canvas_point);
  Camera* camera = Camera::main();
  if (!camera) return std::nullopt;
  Vec3 world = Vec3(canvas.canvas_to_world() * Vec4(canvas_point, 0.0f, 1.0f));
  Vec3 s = camera->world_to_screen_point(world);
  if (s.z <= 0.0f) return std::nullopt;
  return Vec2(s.x, s.y);
}

}  // namespace ui_detail

// ---------------------------------------------------------------------------------------------

Rect Canvas::reference_rect() const {
  if (render_mode == RenderMode::WorldSpace) return {0.0f, 0.0f, size.x, size.y};
  return ui_detail::screen_reference_rect();
}

Mat4 Canvas::canvas_to_world() const {
  if (render_mode == RenderMode::ScreenSpace) return Mat4(1.0f);
  Mat4 m = transform().local_to_world();
  // Read from the last step back: the canvas centre moves to the origin, then pixels become world
  // units with y flipped to point up. For a 200 x 100 canvas at 0.01 units per pixel, the corner
  // (0, 0) ends at (-1, 0.5), the upper left, before the object's own transform.
  m = glm::scale(m, Vec3(world_units_per_pixel, -world_units_per_pixel, 1.0f));
  return glm::translate(m, Vec3(-size.x * 0.5f, -size.y * 0.5f, 0.0f));
}

float Canvas::transform_units_per_pixel() const {
  return render_mode == RenderMode::WorldSpace ? world_units_per_pixel : 1.0f;
}

void Canvas::on_enable() {
  if (!Engine::exists()) return;
  auto& list = Engine::current().ui().state_->canvases;
  // Enabling a canvas that is already listed must not list it twice.
  for (auto& h : list)
    if (h.get() == this) return;
  list.emplace_back(this);
}

void Canvas::on_disable() {
  if (!Engine::exists()) return;
  auto& list = Engine::current().ui().state_->canvases;
  // Handles whose canvas is gone are dropped in the same sweep.
  std::erase_if(list, [this](const Handle<Canvas>& h) { return h.get() == this || !h; });
}

void RectTransform::stretch(float left, float top, float right, float bottom) {
  anchor_min = {0.0f, 0.0f};
  anchor_max = {1.0f, 1.0f};
  pivot = {0.5f, 0.5f};
  // Margins become a size difference and a shift of the centre. stretch(80, 24, 40, 24) in a
  // parent 1000 wide gives width 880 and shift 20, so the left edge is at 500 + 20 - 440 = 80.
  size_delta = {-(left + right), -(top + bottom)};
  anchored_position = {(left - right) * 0.5f, (top - bottom) * 0.5f};
}

void RectTransform::anchor_at(Vec2 anchor, Vec2 rect_size, Vec2 offset) {
  // With the pivot equal to the anchor, the rect's matching point sits there: {0.5, 0} hangs the
  // top middle from the parent's top middle.
  anchor_min = anchor_max = pivot = anchor;
  size_delta = rect_size;
  anchored_position = offset;
}

Rect RectTransform::reference_rect() const { return ui_detail::place_of(object()).rect(); }

Rect RectTransform::screen_rect() const {
  Canvas* c = canvas();
  Rect r = reference_rect();
  if (!c || c->render_mode == RenderMode::ScreenSpace) {
    Vec2 a = Screen::reference_to_screen(r.min()), b = Screen::reference_to_screen(r.max());
    return {a.x, a.y, b.x - a.x, b.y - a.y};
  }
  Vec2 lo{0.0f}, hi{0.0f};
  // Perspective can turn the rect into a slanted shape, so the result is the box around all four
  // projected corners. If one of them cannot be projected, a default Rect is returned.
  const Vec2 corners[] = {r.min(), {r.x + r.w, r.y}, {r.x, r.y + r.h}, r.max()};
  for (std::size_t i = 0; i < 4; ++i) {
    auto s = ui_detail::canvas_to_screen(*c, corners[i]);
    if (!s) return {};
    lo = i == 0 ? *s : glm::min(lo, *s);
    hi = i == 0 ? *s : glm::max(hi, *s);
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Canvas* RectTransform::canvas() const { return object().get_in_parent<Canvas>(); }

}  // namespace mf
