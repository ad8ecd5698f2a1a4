// Fuzz target for the link markup of the consent screen's text (parse, then lay out). Any
// input must parse and lay out without a crash, and the result must keep the parser's promises.
// It runs in mf_tests over a generated corpus (LinkMarkupFuzz), and builds as a libFuzzer
// target on its own:
//   clang++ -std=c++20 -g -fsanitize=fuzzer,address -I. -o fuzz_link_markup
//     tests/consent/link_markup_fuzz_target.cpp platform/backends/ui/rich_text_parse.cpp
//     platform/backends/ui/text_layout.cpp
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/rich_text.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();  // the fuzzer reports the input
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view markup(reinterpret_cast<const char*>(data), size);
  std::vector<mf::RichSpan> spans = mf::parse_rich_text(markup);
  std::size_t visible = 0;
  for (std::size_t i = 0; i < spans.size(); ++i) {
    const mf::RichSpan& s = spans[i];
    check(!s.text.empty());
    visible += s.text.size();
    if (i > 0) check(s.is_link() || spans[i - 1].is_link());  // plain runs are merged
    for (char c : s.link) check(c != '>' && !std::isspace(static_cast<unsigned char>(c)));
  }
  check(visible <= markup.size());  // markup only ever disappears
  mf::MonospaceMeasure measure;
  for (float width : {0.0f, 1.0f, 300.0f}) {
    mf::TextLayout layout = mf::layout_text(spans, {0, 0, width, 200}, 40, mf::TextAnchor::TopLeft, measure);
    for (const mf::TextRun& run : layout.runs) {
      check(run.span < spans.size());
      check(run.link == spans[run.span].link);
      check(run.line >= 0 && run.line < layout.line_count);
    }
  }
  return 0;
}
