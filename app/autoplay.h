#pragma once
// `--autoplay`: a bot plays one level of the game scene headless and reports as it goes. This is
// what `make run` shows on a machine without a display.

#include <functional>
#include <optional>
#include <string>

namespace mf {
class Engine;
class ScriptRunner;
}

namespace mf::app {

using TakeScreenshot = std::function<std::optional<std::string>(const std::string& file)>;

// Plays from the current state of the game scene until the win or lose panel shows, then writes
// the screenshot (if a file is given). Returns 0 when a result was reached and the screenshot (if
// any) written, 1 otherwise.
int autoplay(Engine& engine, ScriptRunner& runner, const std::string& screenshot, const TakeScreenshot& take);

}  // namespace mf::app
