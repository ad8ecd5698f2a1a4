// Link markup: "<a href=NAME>text</a>" into plain and link runs. Never fails: whatever is not
// well-formed markup stays as plain text.
#include <cctype>

#include "platform/rich_text.h"

namespace mf {

namespace {

// The prefix must be lower case, since only the text is lowered, and at must not exceed the text's
// size or the subtraction wraps.
bool starts_with_ignoring_case(std::string_view text, std::size_t at, std::string_view prefix) {
  if (text.size() - at < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[at + i])) != prefix[i]) return false;
  return true;
}

bool ends_name(char c) { return c == '>' || std::isspace(static_cast<unsigned char>(c)); }

// The link name of a well-formed opening tag at `at`, and where the text after it starts.
struct OpeningTag {
  std::string name;
  std::size_t text_start = 0;
};

std::optional<OpeningTag> opening_tag_at(std::string_view markup, std::size_t at) {
  constexpr std::string_view kOpen = "<a href=";
  if (!starts_with_ignoring_case(markup, at, kOpen)) return std::nullopt;
  std::size_t begin = at + kOpen.size(), end = begin;
  while (end < markup.size() && !ends_name(markup[end])) ++end;
  // A name that ends at a space rejects the tag, so "<a href=x id=y>" stays text, and so does a
  // quoted name with a space inside.
  if (end == markup.size() || markup[end] != '>') return std::nullopt;
  std::string_view name = markup.substr(begin, end - begin);
  // The size check keeps a lone quote character from counting as both the opening and the closing
  // one.
  if (name.size() >= 2 && (name.front() == '"' || name.front() == '\'') && name.back() == name.front())
    name = name.substr(1, name.size() - 2);
  if (name.empty()) return std::nullopt;
  return OpeningTag{std::string(name), end + 1};
}

class SpanBuilder {
 public:
  void add(char c) { current_.text += c; }
  // Plain text that follows plain text is merged: "a<a href=x></a>b" gives one span "ab", because
  // the empty link leaves none. Links are not merged, so two neighbouring links stay two spans.
  void finish_run() {
    if (current_.text.empty()) return;
    if (!current_.is_link() && !spans_.empty() && !spans_.back().is_link())
      spans_.back().text += current_.text;
    else
      spans_.push_back(current_);
    current_.text.clear();
  }
  void begin_link(std::string name) {
    finish_run();
    // The text so far is stored under the old link first, so an opening tag inside an open link
    // ends that link.
    current_.link = std::move(name);
  }
  void end_link() {
    finish_run();
    current_.link.clear();
  }
  bool in_link() const { return current_.is_link(); }
  std::vector<RichSpan> take() {
    finish_run();
    return std::move(spans_);
  }

 private:
  std::vector<RichSpan> spans_;
  RichSpan current_;
};

}  // namespace

// Each step consumes a whole tag or copies one character, so a rejected "<" is kept as text and
// the scan moves on. A "</a>" outside a link is text too, and a link left open runs to the end.
std::vector<RichSpan> parse_rich_text(std::string_view markup) {
  SpanBuilder out;
  std::size_t i = 0;
  while (i < markup.size()) {
    if (markup[i] == '<') {
      if (auto tag = opening_tag_at(markup, i)) {
        out.begin_link(std::move(tag->name));
        i = tag->text_start;
        continue;
      }
      if (out.in_link() && starts_with_ignoring_case(markup, i, "</a>")) {
        out.end_link();
        i += 4;
        continue;
      }
    }
    out.add(markup[i++]);
  }
  return out.take();
}

namespace {
std::size_t code_points_of(std::string_view utf8) {
  std::size_t code_points = 0;
  // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a two-byte letter counts
  // once.
  for (char c : utf8)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++code_points;
  return code_points;
}
}  // namespace

float MonospaceMeasure::width_of(std::string_view utf8, float font_size) const {
  // Three characters at size 40 measure 0.55 * 40 * 3 = 66.
  return 0.55f * font_size * static_cast<float>(code_points_of(utf8));
}

float MonospaceMeasure::bold_width_of(std::string_view utf8, float font_size) const {
  return 0.8f * font_size * static_cast<float>(code_points_of(utf8));
}

}  // namespace mf
