/*
 * Supplies the glyphs and widths that UI text is laid out and drawn with. The constructor opens
 * the fonts and makes an empty one-channel texture; glyph() looks in the cache and on a miss has
 * rasterise() render the character, turn it into a distance field and upload it to the next free
 * place. width_of() takes the same path, so measuring text can also upload and needs the GL
 * context to be current. Blanks and failures are cached too, so each code point is tried once per
 * weight.
 */
#include "platform/backends/gles/font_atlas.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/backends/gles/distance_field.h"
#include "platform/log.h"

namespace mf::gles {
namespace {

// fonts-dejavu-core ships these; the bold one doubles as the regular if it is all there is.
constexpr const char* kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// The weight sits in bit 32, above the whole code point: a bold 'A' is 0x100000041.
std::uint64_t key(std::uint32_t code_point, bool bold) { return (static_cast<std::uint64_t>(bold) << 32) | code_point; }

}  // namespace

// The caller must make sure `i` is inside the text, since the first byte is read unchecked. `i`
// moves on by at least one, so a loop over the text ends even on bad input.
std::uint32_t next_code_point(std::string_view s, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = byte(i++);
  if (c < 0x80) return c;
  // The lead byte tells how many bytes follow; a continuation byte found in this place gives -1.
  int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
  if (extra < 0 || i + static_cast<std::size_t>(extra) > s.size()) return 0xFFFD;
  // Keeps the lead byte's payload bits. For E2 82 AC the mask is 0x0F, leaving 2; the two bytes
  // that follow make it 0x82 and then 0x20AC, the euro sign.
  std::uint32_t cp = c & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    const unsigned char n = byte(i);
    // The offending byte is not consumed, so the next call reads it as a possible lead byte.
    if ((n & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (n & 0x3F);
    ++i;
  }
  return cp;
}

FontAtlas::FontAtlas() {
  // SDL_ttf may already be running for someone else; only the atlas that started it shuts it down.
  if (TTF_WasInit() == 0) {
    if (TTF_Init() != 0) {
      Debug::error(std::string("the UI font cannot start: ") + TTF_GetError());
      return;
    }
    ttf_started_ = true;
  }
  regular_ = TTF_OpenFont(kRegular, kRasterSize);
  bold_ = TTF_OpenFont(kBold, kRasterSize);
  // After the swap bold_ is null, so glyph() serves bold requests from the one font and the
  // destructor closes it once.
  if (!regular_) std::swap(regular_, bold_);
  if (!regular_) {
    Debug::error(std::string("no UI font (install fonts-dejavu-core): ") + TTF_GetError());
    return;
  }
  line_skip_ = TTF_FontLineSkip(regular_);
  ascent_ = TTF_FontAscent(regular_);
  texture_ = make_texture();
  glBindTexture(GL_TEXTURE_2D, texture_.get());
  // Zero means far outside a glyph, so texels not yet used draw as nothing.
  std::vector<unsigned char> clear(static_cast<std::size_t>(kAtlasSize) * kAtlasSize, 0);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasSize, kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE, clear.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Glyphs are rasterised when first measured or drawn: a start shows a few dozen of them.
}

FontAtlas::~FontAtlas() {
  if (regular_) TTF_CloseFont(regular_);
  if (bold_) TTF_CloseFont(bold_);
  if (ttf_started_) TTF_Quit();
}

const Glyph& FontAtlas::glyph(std::uint32_t code_point, bool bold) {
  if (!bold_) bold = false;
  auto it = glyphs_.find(key(code_point, bold));
  if (it != glyphs_.end()) return it->second;
  // The reference stays valid as more glyphs are added, because unordered_map does not move its
  // elements when it grows.
  return glyphs_.emplace(key(code_point, bold), rasterise(code_point, bold)).first->second;
}

Glyph FontAtlas::rasterise(std::uint32_t code_point, bool bold) {
  Glyph g;
  TTF_Font* font = bold ? bold_ : regular_;
  if (!font) return g;
  if (!TTF_GlyphIsProvided32(font, code_point)) code_point = '?';
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  if (TTF_GlyphMetrics32(font, code_point, &minx, &maxx, &miny, &maxy, &advance) != 0) return g;
  g.advance = static_cast<float>(advance);
  if (maxx <= minx || maxy <= miny) return g;  // a blank

  SDL_Surface* raw = TTF_RenderGlyph32_Blended(font, code_point, SDL_Color{255, 255, 255, 255});
  if (!raw) return g;
  SDL_Surface* surface = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  if (!surface) return g;
  // The glyph surface is a line box: column 0 at the pen, row 0 at the line's top.
  const int w = surface->w + 2 * kSpread, h = surface->h + 2 * kSpread;
  // A margin of kSpread on every side gives the field room to fall off to zero around the glyph.
  std::vector<float> coverage(static_cast<std::size_t>(w) * h, 0.0f);
  SDL_LockSurface(surface);
  for (int y = 0; y < surface->h; ++y) {
    // The pitch is in bytes and may exceed the row's pixels, so the step is taken on a byte
    // pointer. ARGB8888 keeps alpha, the coverage, in the top byte.
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const unsigned char*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < surface->w; ++x)
      coverage[static_cast<std::size_t>(y + kSpread) * w + (x + kSpread)] = static_cast<float>((row[x] >> 24) & 0xFF) / 255.0f;
  }
  SDL_UnlockSurface(surface);
  SDL_FreeSurface(surface);

  // Glyphs fill a shelf from left to right; when one does not fit, a new shelf starts below the
  // tallest glyph of the last.
  if (shelf_x_ + w > kAtlasSize) {
    shelf_x_ = 0;
    shelf_y_ += shelf_h_;
    shelf_h_ = 0;
  }
  if (shelf_y_ + h > kAtlasSize) {
    if (!full_warned_) Debug::warning("the UI font atlas is full; further glyphs are not drawn");
    full_warned_ = true;
    // The advance is already set, so text with a missing glyph keeps its spacing.
    return g;
  }
  const std::vector<unsigned char> field = distance_field(coverage, w, h, static_cast<float>(kSpread));
  glBindTexture(GL_TEXTURE_2D, texture_.get());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, shelf_x_, shelf_y_, w, h, GL_RED, GL_UNSIGNED_BYTE, field.data());
  g.x = shelf_x_, g.y = shelf_y_, g.w = w, g.h = h;
  g.left = -static_cast<float>(kSpread);
  g.top = -static_cast<float>(kSpread);
  g.drawn = true;
  // One empty texel between neighbours keeps linear filtering from mixing them.
  shelf_x_ += w + 1;
  shelf_h_ = std::max(shelf_h_, h + 1);
  return g;
}

float FontAtlas::width_of(std::string_view utf8, float font_size, bool bold) {
  float width = 0;
  for (std::size_t i = 0; i < utf8.size();) width += glyph(next_code_point(utf8, i), bold).advance;
  // Advances are in raster pixels: 30 of them at font size 24 come to 30 * 24 / 48 = 15.
  return width * font_size / static_cast<float>(kRasterSize);
}

}  // namespace mf::gles
