#pragma once
// A renderer that draws nothing: attached, it tells the engine that every frame will be drawn,
// so the picture's work is done as in a window, without a GL context.
#include <filesystem>
#include <string>

#include "platform/render.h"

namespace mf::test {

struct Onlooker final : Renderer {
  void render() override {}
  bool screenshot(const std::filesystem::path&, std::string*) override { return true; }
};

}  // namespace mf::test
