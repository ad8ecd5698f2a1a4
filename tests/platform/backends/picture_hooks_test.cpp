/*
 * Checks that a list of callbacks stays consistent while hooks are removed, replaced and added,
 * even from inside a running hook. Each hook appends its letter to one shared string, which then
 * shows both which hooks ran and in what order.
 */
#include "platform/backends/core/picture_hooks.h"

#include <string>

#include <gtest/gtest.h>

namespace mf::core {
namespace {

TEST(PictureHooks, AnIdRemovesOnlyTheHookItWasGivenFor) {
  PictureHooks hooks;
  std::string ran;
  const auto a = hooks.add([&] { ran += 'a'; });
  const auto b = hooks.add([&] { ran += 'b'; });
  hooks.add([&] { ran += 'c'; });
  hooks.remove(b);
  const auto d = hooks.add([&] { ran += 'd'; });  // takes b's slot
  hooks.remove(b);                                // b's id again: d stays
  hooks.remove(0);
  hooks.run_all();
  EXPECT_EQ(ran, "adc");
  EXPECT_NE(d, b);

  ran.clear();
  hooks.remove(a);
  hooks.remove(d);
  hooks.run_all();
  EXPECT_EQ(ran, "c");
}

TEST(PictureHooks, HooksMayAddAndRemoveHooksWhileTheyRun) {
  PictureHooks hooks;
  std::string ran;
  PictureHooks::Id self = 0, later = 0;
  self = hooks.add([&] {
    ran += 's';
    hooks.remove(self);
    hooks.remove(later);
    for (int i = 0; i < 64; ++i) hooks.add([&] { ran += 'n'; });  // moves the slots
    ran += 'S';  // still running, though removed
  });
  later = hooks.add([&] { ran += 'l'; });
  hooks.run_all();
  EXPECT_EQ(ran, "sS");
  ran.clear();
  // The 64 hooks added during the first run waited for this one, while s and l are gone.
  hooks.run_all();
  EXPECT_EQ(ran, std::string(64, 'n'));
}

}  // namespace
}  // namespace mf::core
