// The rich-text label: its parsed text, its layout and what lies under a point.
#include <cmath>

#include "platform/engine.h"
#include "platform/rich_text.h"
#include "platform/backends/ui/rect_layout.h"

namespace mf {

const std::vector<RichSpan>& RichTextLabel::spans() const {
  // The text is compared with the copy last parsed, so a direct change to it is noticed here;
  // parsed_ covers the first call, when both may be empty.
  if (!parsed_ || parsed_text_ != text) {
    spans_ = parse_rich_text(text);
    parsed_text_ = text;
    parsed_ = true;
  }
  return spans_;
}

TextLayout RichTextLabel::layout() const {
  static const MonospaceMeasure kFallback;
  const TextMeasure& measure = Engine::exists() ? Engine::current().ui().text_measure() : kFallback;
  ui_detail::Frame frame = ui_detail::place_of(object());
  // The absolute scale keeps the font size from going negative on a mirrored label.
  return layout_text(spans(), frame.rect(), font_size * std::abs(frame.scale.y), alignment, measure);
}

std::optional<std::size_t> RichTextLabel::link_span_at(Vec2 canvas_point) const {
  // A run's span is an index into spans(), which lets link_at look up the name with it.
  for (const TextRun& run : layout().runs)
    if (!run.link.empty() && run.box.contains(canvas_point)) return run.span;
  return std::nullopt;
}

std::optional<std::string> RichTextLabel::link_at(Vec2 canvas_point) const {
  auto span = link_span_at(canvas_point);
  if (!span) return std::nullopt;
  return spans()[*span].link;
}

}  // namespace mf
