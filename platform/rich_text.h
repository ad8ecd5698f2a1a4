#pragma once
// Text with link markup, its layout, and the rich-text label whose links can be tapped.
//
// Markup: `<a href=NAME>visible text</a>`. NAME is one or more characters, none of them ">", a
// line break or white space; one pair of matching quotes around it is dropped (href="x" is x).
// Everything else is plain text, shown as written. Malformed markup never fails:
//   - an opening tag that is not well formed (empty name, no ">", white space in the name) is
//     plain text;
//   - a link left open runs to the end of the text;
//   - an opening tag inside a link ends that link and starts the new one (links do not nest);
//   - a "</a>" outside a link is plain text.
// Tag letters are matched ignoring case.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui.h"

namespace mf {

// One run of parsed text: plain (link empty) or the visible text of a link.
struct RichSpan {
  std::string text;
  std::string link;
  bool is_link() const { return !link.empty(); }
  friend bool operator==(const RichSpan&, const RichSpan&) = default;
};

// Plain runs and link runs in text order. Empty runs are dropped and neighbouring plain runs
// merged, so two spans in a row never are both plain.
std::vector<RichSpan> parse_rich_text(std::string_view markup);

// Widths of text, in reference pixels.
class TextMeasure {
 public:
  virtual ~TextMeasure() = default;
  // Width of a single line of UTF-8 text (no line breaks) at a font size in reference pixels.
  virtual float width_of(std::string_view utf8, float font_size) const = 0;
  // The same in bold type (by default a tenth wider).
  virtual float bold_width_of(std::string_view utf8, float font_size) const { return 1.1f * width_of(utf8, font_size); }
  // Distance from one line to the next.
  virtual float line_height(float font_size) const { return 1.2f * font_size; }
};

// Every code point 0.55 x font size wide: close to the average glyph of a UI sans font. Bold
// takes 0.8, as wide as the widest bold capitals and digits: a label fitted with it fits the font.
class MonospaceMeasure final : public TextMeasure {
 public:
  float width_of(std::string_view utf8, float font_size) const override;
  float bold_width_of(std::string_view utf8, float font_size) const override;
};

// One piece of laid-out text: part of one span on one line.
struct TextRun {
  std::string text;
  std::string link;       // the span's link name; empty for plain text
  std::size_t span = 0;   // index into the spans laid out
  int line = 0;
  Rect box;               // the run's line box (width measured, height line_height)
};

struct TextLayout {
  std::vector<TextRun> runs;
  int line_count = 0;
  float line_height = 0;
};

// Lays spans out in `area`: breaks lines at "\n" and wraps at spaces when a line would pass the
// area's width (a word wider than the area breaks between characters; width <= 0 never wraps).
// Spaces at a wrap are dropped. Lines and the block are placed by `alignment`.
TextLayout layout_text(const std::vector<RichSpan>& spans, Rect area, float font_size, TextAnchor alignment,
                       const TextMeasure& measure);

// A label whose link text is drawn in link_color and raises on_link_click with the link name
// when tapped: the pointer goes down and up inside the same link's text (UiSystem does this).
class RichTextLabel : public Component {
 public:
  std::string text;  // with markup
  float font_size = 40.0f;       // reference pixels
  Vec4 color{1.0f};              // plain text
  Vec4 link_color{13.0f / 255.0f, 222.0f / 255.0f, 159.0f / 255.0f, 1.0f};  // #0DDE9F
  TextAnchor alignment = TextAnchor::TopLeft;
  bool bold = false;
  bool raycast_target = true;    // blocks taps to what is below (link text always takes taps)
  UiEvent<const std::string&> on_link_click;

  // The layout inside the label's rect (canvas reference pixels), with the engine's text measure.
  TextLayout layout() const;
  // The link under a point in canvas reference pixels, nothing if the point is not on link text.
  std::optional<std::string> link_at(Vec2 canvas_point) const;
  // Index of the link span under the point, for matching a press with its release.
  std::optional<std::size_t> link_span_at(Vec2 canvas_point) const;

 private:
  // Parsing once per text change keeps taps and drawing cheap.
  mutable std::string parsed_text_;
  mutable std::vector<RichSpan> spans_;
  mutable bool parsed_ = false;
  const std::vector<RichSpan>& spans() const;
};

}  // namespace mf
