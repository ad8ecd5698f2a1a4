/*
 * Parses a window size written as width, a lowercase x and height, such as 1280x720.
 */
#include <charconv>

#include "platform/window.h"

namespace mf {

bool Window::parse_size(std::string_view text, int& width, int& height) {
  const auto x = text.find('x');
  if (x == std::string_view::npos) return false;
  int w = 0, h = 0;
  auto parse = [](std::string_view part, int& out) {
    auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), out);
    return ec == std::errc() && end == part.data() + part.size() && !part.empty();
  };
  if (!parse(text.substr(0, x), w) || !parse(text.substr(x + 1), h)) return false;
  if (w < 64 || h < 64 || w > 8192 || h > 8192) return false;
  // Written only after both numbers pass, so a failed call leaves the caller's values as they
  // were.
  width = w;
  height = h;
  return true;
}

}  // namespace mf
