#pragma once
// The UI font: glyphs rasterised by SDL2_ttf from a Debian font, turned into signed distance
// fields and packed into one texture on first use, so text stays sharp at every size and can
// carry an outline.

#include <SDL_ttf.h>

#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/backends/gles/gl.h"
#include "platform/rich_text.h"

namespace mf::gles {

struct Glyph {
  // Atlas rectangle in texels, and where its top-left sits relative to the pen on the line's top,
  // in raster pixels (at FontAtlas::kRasterSize).
  int x = 0, y = 0, w = 0, h = 0;
  float left = 0, top = 0;
  float advance = 0;
  bool drawn = false;  // false for blanks (spaces) and glyphs that did not fit
};

class FontAtlas {
 public:
  static constexpr int kRasterSize = 48;  // em size the glyphs are rasterised at, pixels
  static constexpr int kSpread = 6;       // distance field reach around each glyph, pixels
  static constexpr int kAtlasSize = 1024;

  FontAtlas();
  ~FontAtlas();
  FontAtlas(const FontAtlas&) = delete;
  FontAtlas& operator=(const FontAtlas&) = delete;

  // False if no font file could be opened (text is then not drawn, and says so once).
  bool ok() const { return regular_ != nullptr; }
  // The glyph of a code point, rasterised on first use (uploads to the texture).
  const Glyph& glyph(std::uint32_t code_point, bool bold);
  // Raster pixels from one line's top to the next, and from the top to the baseline.
  float line_skip() const { return static_cast<float>(line_skip_); }
  float ascent() const { return static_cast<float>(ascent_); }
  // Width of a line at `font_size` (em size in any unit); the same unit comes back.
  float width_of(std::string_view utf8, float font_size, bool bold);
  GLuint texture() const { return texture_.get(); }

 private:
  Glyph rasterise(std::uint32_t code_point, bool bold);
  TTF_Font* regular_ = nullptr;
  TTF_Font* bold_ = nullptr;
  bool ttf_started_ = false;
  int line_skip_ = 56, ascent_ = 45;
  Texture texture_;
  int shelf_x_ = 0, shelf_y_ = 0, shelf_h_ = 0;
  bool full_warned_ = false;
  std::unordered_map<std::uint64_t, Glyph> glyphs_;
};

// Decodes the next code point of UTF-8 text at `i` (moving it on); bad bytes read as U+FFFD.
std::uint32_t next_code_point(std::string_view text, std::size_t& i);

// The font's widths for the UI's line wrapping, installed into UiSystem by the renderer.
class FontMeasure final : public TextMeasure {
 public:
  explicit FontMeasure(std::shared_ptr<FontAtlas> atlas) : atlas_(std::move(atlas)) {}
  float width_of(std::string_view utf8, float font_size) const override {
    return atlas_->width_of(utf8, font_size, false);
  }
  float bold_width_of(std::string_view utf8, float font_size) const override {
    return atlas_->width_of(utf8, font_size, true);
  }
  float line_height(float font_size) const override {
    return atlas_->line_skip() / static_cast<float>(FontAtlas::kRasterSize) * font_size;
  }

 private:
  std::shared_ptr<FontAtlas> atlas_;
};

}  // namespace mf::gles
