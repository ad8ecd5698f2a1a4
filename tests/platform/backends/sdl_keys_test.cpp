// The window's keys and the names a script may use are one set: every key name the game reads
// comes from some SDL key, and no SDL key sends a name the game would refuse.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include <SDL.h>

#include "platform/backends/sdl/keys.h"
#include "platform/input.h"

namespace mf {
namespace {

TEST(SdlKeys, EveryKeyNameComesFromOneSdlKeyAndNoOther) {
  std::multiset<std::string> sent;
  // SDL's keycodes: the characters, and the scancodes' range for keys without one.
  for (SDL_Keycode code = 0; code < 0x80; ++code)
    if (std::string_view name = sdl_key_name(code); !name.empty()) sent.emplace(name);
  for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode)
    if (std::string_view name = sdl_key_name(SDL_SCANCODE_TO_KEYCODE(scancode)); !name.empty()) sent.emplace(name);

  for (const std::string& name : sent) EXPECT_TRUE(Input::is_key_name(name)) << name << " is no key the game reads";
  const std::vector<std::string> names = Input::key_names();
  for (const std::string& name : names) {
    EXPECT_TRUE(Input::is_key_name(name)) << name;
    EXPECT_EQ(sent.count(name), 1u) << "no single SDL key sends " << name;
  }
  EXPECT_EQ(sent.size(), names.size());
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size()) << "a key name listed twice";
}

}  // namespace
}  // namespace mf
