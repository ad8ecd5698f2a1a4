// Line breaking and placement of parsed text.
#include <string>
#include <vector>

#include "platform/rich_text.h"

namespace mf {

namespace {

struct Part {
  std::size_t span = 0;
  // A view into the span's own text, so the spans must outlive tokens and pieces.
  std::string_view text;
};

enum class TokenKind { Word, Space, LineBreak };

// A word may run across spans ("buy<a href=x>now</a>" is one word), so it is a list of parts.
struct Token {
  TokenKind kind = TokenKind::Word;
  std::vector<Part> parts;
};

TokenKind kind_of(char c) {
  if (c == '\n') return TokenKind::LineBreak;
  if (c == ' ' || c == '\t') return TokenKind::Space;
  return TokenKind::Word;
}

// Cuts each span into stretches of one kind. A word goes on across a span border, while spaces do
// not, so a Space token has exactly one part; each newline is a token of its own.
std::vector<Token> tokenize(const std::vector<RichSpan>& spans) {
  std::vector<Token> tokens;
  bool word_open = false;  // the last token is a word that the next word characters continue
  for (std::size_t s = 0; s < spans.size(); ++s) {
    std::string_view text = spans[s].text;
    std::size_t i = 0;
    while (i < text.size()) {
      // Carriage returns vanish without touching word_open, so the letters around one still form a
      // single word.
      if (text[i] == '\r') {
        ++i;
        continue;
      }
      TokenKind k = kind_of(text[i]);
      std::size_t j = i + 1;
      if (k != TokenKind::LineBreak)
        while (j < text.size() && text[j] != '\r' && kind_of(text[j]) == k) ++j;
      Part part{s, text.substr(i, j - i)};
      if (k == TokenKind::Word && word_open)
        tokens.back().parts.push_back(part);
      else
        tokens.push_back({k, {part}});
      word_open = k == TokenKind::Word;
      i = j;
    }
  }
  return tokens;
}

// Expects at to be on the first byte of a character, and returns at least 1 so that the caller's
// loop moves forward.
std::size_t code_point_length(std::string_view text, std::size_t at) {
  std::size_t n = 1;
  while (at + n < text.size() && (static_cast<unsigned char>(text[at + n]) & 0xC0) == 0x80) ++n;
  return n;
}

// Places pieces of text on lines, left aligned from x = 0; alignment comes afterwards.
class LineFiller {
 public:
  struct Piece {
    std::size_t span;
    std::string_view text;
    float x, width;
    int line;
  };

  LineFiller(float max_width, float font_size, const TextMeasure& measure)
      : wraps_(max_width > 0.0f),
        // A little slack so that text measured to exactly fit is not pushed over by rounding.
        limit_(max_width * (1.0f + 1e-5f) + 1e-3f),
        font_size_(font_size),
        measure_(measure) {}

  void line_break() {
    pending_.clear();
    pending_width_ = 0;
    new_line();
  }
  void space(Part part) {
    // Spaces wait here until a word follows: they are placed if it stays on the line and dropped
    // if it wraps or the line ends.
    pending_.push_back(part);
    pending_width_ += width(part.text);
  }
  void word(const std::vector<Part>& parts) {
    float word_width = 0;
    for (const Part& p : parts) word_width += width(p.text);
    // has_items_ keeps a word at the start of a line from wrapping and leaving an empty line
    // behind. With a limit of 100, x at 60, a space of 10 and a word of 40 reach 110, so the word
    // starts a new line.
    if (wraps_ && has_items_ && x_ + pending_width_ + word_width > limit_) {
      new_line();  // the spaces at the wrap are dropped
    } else {
      for (const Part& p : pending_) place(p.span, p.text, width(p.text));
    }
    pending_.clear();
    pending_width_ = 0;
    // Checked again after a possible wrap, since a fresh line may still be too narrow for the
    // word.
    if (!wraps_ || x_ + word_width <= limit_) {
      for (const Part& p : parts) place(p.span, p.text, width(p.text));
      return;
    }
    // Wider than the line: break between characters.
    for (const Part& p : parts) {
      for (std::size_t i = 0; i < p.text.size();) {
        std::size_t n = code_point_length(p.text, i);
        std::string_view cp = p.text.substr(i, n);
        float w = width(cp);
        // A character wider than the whole line is still placed on an empty one; without
        // has_items_ it would leave a blank line first.
        if (has_items_ && x_ + w > limit_) new_line();
        place(p.span, cp, w);
        i += n;
      }
    }
  }
  // Ends the text; trailing spaces are dropped so that alignment sees only the visible text.
  void finish() { line_widths_.push_back(x_); }

  const std::vector<Piece>& pieces() const { return pieces_; }
  const std::vector<float>& line_widths() const { return line_widths_; }

 private:
  float width(std::string_view text) const { return measure_.width_of(text, font_size_); }
  void place(std::size_t span, std::string_view text, float w) {
    pieces_.push_back({span, text, x_, w, line_});
    x_ += w;
    has_items_ = true;
  }
  void new_line() {
    // Widths are stored in line order, which lets layout_text look them up by a piece's line
    // number.
    line_widths_.push_back(x_);
    ++line_;
    x_ = 0;
    has_items_ = false;
  }

  // False for an area without width; lines then end only at newlines.
  bool wraps_;
  float limit_;
  float font_size_;
  const TextMeasure& measure_;
  std::vector<Piece> pieces_;
  std::vector<float> line_widths_;
  std::vector<Part> pending_;
  float pending_width_ = 0;
  float x_ = 0;
  int line_ = 0;
  bool has_items_ = false;
};

// The share of the free width that goes to the left of a line: none, half or all of it.
float horizontal_share(TextAnchor a) {
  switch (a) {
    case TextAnchor::Top:
    case TextAnchor::Center:
    case TextAnchor::Bottom: return 0.5f;
    case TextAnchor::TopRight:
    case TextAnchor::Right:
    case TextAnchor::BottomRight: return 1.0f;
    default: return 0.0f;
  }
}

float vertical_share(TextAnchor a) {
  switch (a) {
    case TextAnchor::Left:
    case TextAnchor::Center:
    case TextAnchor::Right: return 0.5f;
    case TextAnchor::BottomLeft:
    case TextAnchor::Bottom:
    case TextAnchor::BottomRight: return 1.0f;
    default: return 0.0f;
  }
}

}  // namespace

TextLayout layout_text(const std::vector<RichSpan>& spans, Rect area, float font_size, TextAnchor alignment,
                       const TextMeasure& measure) {
  TextLayout out;
  out.line_height = measure.line_height(font_size);
  std::vector<Token> tokens = tokenize(spans);
  // Without tokens, finish() would still count one line.
  if (tokens.empty()) return out;

  LineFiller filler(area.w, font_size, measure);
  for (const Token& t : tokens) {
    switch (t.kind) {
      case TokenKind::LineBreak: filler.line_break(); break;
      case TokenKind::Space: filler.space(t.parts.front()); break;
      case TokenKind::Word: filler.word(t.parts); break;
    }
  }
  filler.finish();

  const auto& widths = filler.line_widths();
  out.line_count = static_cast<int>(widths.size());
  const float block_height = out.line_height * static_cast<float>(out.line_count);
  // Two lines of 40 in an area at y 100, height 200, centred: (200 - 80) * 0.5 = 60, so the top is
  // 160. When the text is taller than the area the difference is negative, and centred text sticks
  // out equally above and below.
  const float top = area.y + (area.h - block_height) * vertical_share(alignment);
  const float h_share = horizontal_share(alignment);
  for (const auto& piece : filler.pieces()) {
    // Each line has its own free width, so the left edge is worked out per piece from its line.
    float left = area.x + (area.w - widths[static_cast<std::size_t>(piece.line)]) * h_share;
    // Pieces of one span that follow each other on a line make one run.
    if (!out.runs.empty()) {
      TextRun& last = out.runs.back();
      // Rejoins the characters of a broken word and the words and spaces of a span. Adding widths
      // is enough, because pieces on one line follow each other without gaps.
      if (last.span == piece.span && last.line == piece.line) {
        last.text += piece.text;
        last.box.w += piece.width;
        continue;
      }
    }
    TextRun run;
    run.text = std::string(piece.text);
    run.link = spans[piece.span].link;
    run.span = piece.span;
    run.line = piece.line;
    run.box = {left + piece.x, top + out.line_height * static_cast<float>(piece.line), piece.width, out.line_height};
    out.runs.push_back(std::move(run));
  }
  return out;
}

}  // namespace mf
