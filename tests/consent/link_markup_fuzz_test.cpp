// Runs the link markup fuzz target over a generated corpus: fragments of markup (opening and
// closing tags, quotes, white space, line breaks, brackets) and raw bytes, mixed at random.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace mf {
namespace {

std::string generated_markup(std::mt19937& rng) {
  static const char* kFragments[] = {"<a href=", "<A HREF=", ">", "</a>", "</A>", "<", "\"", "'", " ", "\n", "\t",
                                     "terms", "x", "<a href=x>", "<a href=\"y\">", "text", "é", "\xff",
                                     "<a href=>", "<<", ">>", "</", "a"};
  std::uniform_int_distribution<int> count(0, 24), pick(0, std::size(kFragments) - 1), byte(0, 255), coin(0, 9);
  std::string out;
  for (int n = count(rng); n > 0; --n) {
    if (coin(rng) == 0)
      out += static_cast<char>(byte(rng));
    else
      out += kFragments[pick(rng)];
  }
  return out;
}

TEST(LinkMarkupFuzz, GeneratedMarkupNeverBreaksTheParserOrTheLayout) {
  std::mt19937 rng(20261223);
  for (int i = 0; i < 20000; ++i) {
    std::string markup = generated_markup(rng);
    ASSERT_EQ(LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(markup.data()), markup.size()), 0);
  }
}

}  // namespace
}  // namespace mf
