#pragma once
// The UI object model: canvases, rect transforms, labels, images, buttons and toggles, and the
// UiSystem that lays them out every frame and turns pointer presses into clicks.
//
// Nothing here draws. The renderer reads UiSystem::layout() (canvases back to front, each with its
// shown objects in draw order and their rects) and draws the graphics it finds on them.
//
// Units: reference pixels of the 1080 x 1920 portrait screen, origin top left, y down (the
// automation interface uses the same frame). A screen-space canvas covers the whole screen: the
// reference screen is scaled by Screen::ui_scale and centred, and on another aspect ratio the
// canvas reaches past it (x < 0 or y < 0 and beyond 1080 x 1920), so stretched panels still fill
// the screen and corner-anchored controls stay in their corners.
//
// Order: canvases by sort_order (higher on top), then hierarchy order; inside a canvas, later
// siblings and children draw on top of earlier ones. The pointer hits the topmost first.
//
// UI objects and their Transform: the layout writes each RectTransform's place into its object's
// Transform (local position = its pivot relative to its parent's pivot; reference pixels with y
// up, or world units on a world-space canvas), and a Transform moved by game code or a tween moves
// the rect with it (folded into anchored_position at the next layout). local_scale scales a rect
// and its children about its pivot. Rotation is not laid out.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/object.h"

namespace mf {

class Canvas;
class RichTextLabel;
class TextMeasure;

// An axis-aligned rectangle, y down. Edges count as inside.
struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
  bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
  Vec2 min() const { return {x, y}; }
  Vec2 max() const { return {x + w, y + h}; }
  Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
  Vec2 size() const { return {w, h}; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// A list of listeners. Invoking calls a snapshot, so listeners may add or remove listeners (the
// change takes effect at the next invoke).
template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;
  using Id = int;

  Id add_listener(Listener listener) {
    listeners_.emplace_back(next_id_, std::move(listener));
    return next_id_++;
  }
  void remove_listener(Id id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
  }
  void remove_all_listeners() { listeners_.clear(); }
  std::size_t listener_count() const { return listeners_.size(); }
  void invoke(Args... args) const {
    auto snapshot = listeners_;
    for (auto& [id, listener] : snapshot) listener(args...);
  }

 private:
  std::vector<std::pair<Id, Listener>> listeners_;
  Id next_id_ = 1;
};

// ---------------------------------------------------------------------------------------------
// Layout

enum class RenderMode {
  ScreenSpace,  // over the 3D view, covering the screen (see the top of this file)
  WorldSpace,   // a flat rect in the world, placed by the canvas object's transform
};

// The root of a UI tree. Every Canvas starts its own tree, wherever it sits in the hierarchy.
class Canvas : public Component {
 public:
  RenderMode render_mode = RenderMode::ScreenSpace;
  int sort_order = 0;  // higher draws on top and is hit first
  // World space only: the rect in reference pixels, centred on the object's position in its
  // local x/y plane (canvas x right = local +x, canvas y down = local -y), and its scale.
  Vec2 size{100.0f, 100.0f};
  float world_units_per_pixel = 0.01f;

  // The canvas rect in its own reference pixels: the whole screen (screen space), or
  // {0, 0, size} (world space).
  Rect reference_rect() const;
  // World space: canvas reference pixels (x, y, 0) to world; screen space: identity.
  Mat4 canvas_to_world() const;
  // What one reference pixel is in the Transform units of the canvas's children: 1 on screen,
  // world_units_per_pixel in the world.
  float transform_units_per_pixel() const;

  void on_enable() override;
  void on_disable() override;
};

// Where a UI object sits inside its parent's rect. Anchors and pivot are fractions (0..1, origin
// top left); positions and sizes are reference pixels, y down.
//   size            = (anchor_max - anchor_min) * parent size + size_delta
//   pivot point     = parent point at lerp(anchor_min, anchor_max, pivot) + anchored_position
// An object under a canvas without a RectTransform fills its parent's rect (moved by its Transform
// like any other).
class RectTransform final : public Component {
 public:
  Vec2 anchor_min{0.5f, 0.5f};
  Vec2 anchor_max{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchored_position{0.0f, 0.0f};
  Vec2 size_delta{100.0f, 100.0f};

  // Fills the parent, less the margins (reference pixels).
  void stretch(float left = 0, float top = 0, float right = 0, float bottom = 0);
  // Anchors and pivot at one point of the parent (e.g. {1, 0} = top right corner), with a fixed
  // size, `offset` from that point.
  void anchor_at(Vec2 anchor, Vec2 size, Vec2 offset = {0.0f, 0.0f});

  // The rect in the reference pixels of its canvas, scales applied. On a screen-space canvas
  // these are the automation interface's coordinates. Without a canvas above it, the object is
  // laid out as if on a screen-space one.
  Rect reference_rect() const;
  // The rect in screen pixels (a world-space canvas is projected through the main camera; the
  // bounding rect of the corners, empty when there is no camera or a corner is behind it).
  Rect screen_rect() const;
  // The nearest canvas at or above this object, nullptr if none.
  Canvas* canvas() const;

 private:
  friend struct UiLayoutAccess;
  Vec2 synced_local_{0.0f, 0.0f};  // the Transform local x/y the last layout wrote
};

// ---------------------------------------------------------------------------------------------
// Graphics

enum class TextAnchor { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// A line or block of text, wrapped at its rect's width.
class Label final : public Component {
 public:
  std::string text;            // UTF-8
  float font_size = 40.0f;     // reference pixels (cap to baseline of the next line is ~1.2x)
  Vec4 color{1.0f};            // RGBA 0..1
  TextAnchor alignment = TextAnchor::Center;
  bool bold = false;
  bool raycast_target = false;  // text lets taps through to what is below unless set
};

enum class FillMethod { Horizontal, Vertical, Radial };
// Horizontal: Left or Right; Vertical: Bottom or Top; Radial: the edge the clockwise sweep
// starts from.
enum class FillOrigin { Left, Right, Top, Bottom };

// A rectangle of colour, or a picture the renderer knows by name. Disable the component
// (set_enabled(false)) to hide it: a disabled image is neither drawn nor hit.
class Image : public Component {
 public:
  Vec4 color{1.0f};         // RGBA 0..1, multiplies the picture
  std::string sprite;       // picture name; empty = a plain rectangle
  float fill_amount = 1.0f; // 0..1 of the rect that is drawn (health bars, loading bars)
  FillMethod fill_method = FillMethod::Horizontal;
  FillOrigin fill_origin = FillOrigin::Left;
  float corner_radius = 0.0f;  // reference pixels; 0 = square corners
  bool raycast_target = true;  // blocks taps to what is below (even when it is not a button)

  // The part of `full` that a Horizontal or Vertical fill draws (Radial: `full`).
  Rect filled_rect(Rect full) const;
};

// ---------------------------------------------------------------------------------------------
// Controls

// What the pointer can press: buttons and toggles. A control is hit over its rect even without a
// graphic; a non-interactable one still blocks what is below it. A tap on one of its children
// (an icon, a caption) is a tap on the nearest control at or above that child.
class Selectable : public Component {
 public:
  bool interactable = true;
  // True while the pointer that went down on this control is held over it (the pressed look).
  bool pressed() const { return pressed_; }
  // What a full tap does; UiSystem calls it on pointer up over the control pressed.
  virtual void click() = 0;

 private:
  friend class UiSystem;
  bool pressed_ = false;
};

class Button : public Selectable {
 public:
  UiEvent<> on_click;
  // The operation bound with `bind`, for the dump and `click NAME`; empty if none.
  std::string operation;

  // Adds a listener that sends `operation` to `target` (GameObject::send); an error is logged if
  // the target is gone or nothing on it exposes the operation.
  void bind(GameObject& target, std::string operation_name);
  void click() override { on_click.invoke(); }
};

class Toggle : public Selectable {
 public:
  bool is_on = false;
  UiEvent<bool> on_value_changed;
  // Shown while the toggle is on, hidden while off (optional).
  Handle<GameObject> graphic;

  // Changes the value; listeners hear of it only when it changed and `notify` is set.
  void set_is_on(bool on, bool notify = true);
  void click() override { set_is_on(!is_on); }
  void awake() override;
};

// ---------------------------------------------------------------------------------------------
// The system

// One shown object of a canvas, as laid out this frame. Component pointers are null unless the
// object has that component active and enabled.
struct UiElement {
  GameObject* object = nullptr;
  Rect rect;              // canvas reference pixels, scales applied
  Vec2 scale{1.0f};       // product of local scales from the canvas down (text sizes follow y)
  Image* image = nullptr;
  Label* label = nullptr;
  RichTextLabel* rich_text = nullptr;
  Selectable* selectable = nullptr;
};

struct UiLayer {
  Canvas* canvas = nullptr;
  std::vector<UiElement> elements;  // back to front; the canvas's own object first
};

class UiSystem {
 public:
  UiSystem();
  ~UiSystem();
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  // Input phase, right after the frame's input state is updated: lays out, then turns pointer
  // down/up into clicks. A click needs the pointer to go down and up over the same interactable
  // control, shown at both moments; a tap inside a rich-text link raises that link.
  void process_input();

  // Lays out every shown canvas and returns them back to front (screen-space canvases after
  // world-space ones). Valid until the next call.
  const std::vector<UiLayer>& layout();

  // The interactable control the pointer would press at a point in screen pixels, nullptr if
  // none, or if something that is not one (an image, a non-interactable control) is on top.
  // World-space canvases are hit through the main camera, after every screen-space one.
  Selectable* hit_test(Vec2 screen);
  // True if any UI target (control, raycast image, rich-text label) is under the point.
  bool blocks_pointer(Vec2 screen);

  // For the automation interface's `click NAME`: the centre, in reference pixels, of the shown
  // control whose object is named `name` (or, failing that, whose bound operation is `name`),
  // ready for a tap. Nothing, with the reason in `why`, if there is none, it is not
  // interactable, or something else is on top of its centre.
  std::optional<Vec2> clickable_centre(std::string_view name, std::string* why = nullptr);

  // Names of the shown objects of every shown canvas, in draw order, each once (unnamed objects
  // are left out).
  std::vector<std::string> visible_names();

  // Text metrics for wrapping and link hits. The default is a monospace approximation; the
  // renderer installs its font's metrics.
  const TextMeasure& text_measure() const;
  void set_text_measure(std::shared_ptr<const TextMeasure> measure);

 private:
  friend class Canvas;
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace mf
