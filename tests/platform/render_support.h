#pragma once
// An offscreen window and renderer for tests that look at the picture.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <stb_image.h>

#include "platform/engine.h"
#include "platform/window.h"

namespace mf::testing {

struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
  Vec3 at(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
    return Vec3(rgb[i], rgb[i + 1], rgb[i + 2]) / 255.0f;
  }
  Vec3 at(Vec2 p) const { return at(static_cast<int>(p.x), static_cast<int>(p.y)); }
  // Share of pixels in the rectangle whose colour is within `tolerance` of `colour`.
  float share_near(Vec3 colour, float tolerance, int x0, int y0, int x1, int y1) const {
    int hits = 0, total = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x, ++total)
        if (glm::length(at(x, y) - colour) < tolerance) ++hits;
    return total ? static_cast<float>(hits) / static_cast<float>(total) : 0.0f;
  }
};

// Opens a 540 x 960 offscreen window with a renderer set on `engine`.
class OffscreenRenderer {
 public:
  explicit OffscreenRenderer(Engine& engine, int width = 540, int height = 960) {
    window_ = Window::open({.width = width, .height = height, .offscreen = true});
    if (!window_) return;
    engine.set_renderer(window_->create_renderer());
    renderer_ = engine.renderer();
  }
  bool ok() const { return renderer_ != nullptr; }
  Window& window() { return *window_; }

  // The picture goes through a file of this process's own (test binaries of several builds run
  // side by side), which then becomes <name>.png: the latest of that name, for a person to look at.
  Picture capture(const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() / "mf_render_tests";
    std::filesystem::create_directories(dir);
    const auto file = dir / (name + "." + std::to_string(::getpid()) + ".png");
    Picture p;
    if (!renderer_->screenshot(file)) return p;
    int channels = 0;
    unsigned char* data = stbi_load(file.string().c_str(), &p.width, &p.height, &channels, 3);
    if (data) {
      p.rgb.assign(data, data + static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height) * 3);
      stbi_image_free(data);
    }
    std::error_code ec;
    std::filesystem::rename(file, dir / (name + ".png"), ec);
    return p;
  }

 private:
  std::unique_ptr<Window> window_;
  Renderer* renderer_ = nullptr;
};

}  // namespace mf::testing
