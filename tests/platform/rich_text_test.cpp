// Rich text: the link markup parser (well-formed and malformed), line wrapping and placement,
// and taps on link text through the engine.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/input.h"
#include "platform/rich_text.h"
#include "platform/scene.h"

namespace mf {
namespace {

// Checks the path from link markup to a raised click: parse_rich_text turns markup into spans,
// layout_text breaks the spans into runs with a line and a box, and a RichTextLabel in a running
// engine maps pointer positions back to link names. A span holds text and a link name, and an
// empty name marks plain text. The layout and link tests count pixels with FixedMeasure, so
// changing its 10 by 20 pixel characters shifts the expected boxes and tap points.
RichSpan plain(std::string text) { return {std::move(text), ""}; }
RichSpan link(std::string text, std::string name) { return {std::move(text), std::move(name)}; }

struct ParseCase {
  const char* name;
  const char* markup;
  // Compared span for span and in order, so neighbouring plain text has to be written here already
  // joined.
  std::vector<RichSpan> spans;
};

class RichTextParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(RichTextParse, Spans) {
  EXPECT_EQ(parse_rich_text(GetParam().markup), GetParam().spans) << GetParam().markup;
}

// Rejected markup stays whole: with "<a href=>t</a>" no link opens, so its closing tag is text too
// and a single plain span comes out. In "a<a href=x></a>b" the empty link goes and its neighbours
// merge into "ab", while two links with the same name stay separate spans. The lambda makes each
// case name part of the test name, so names must be unique and use letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Markup, RichTextParse,
    ::testing::Values(
        ParseCase{"Empty", "", {}}, ParseCase{"PlainText", "just text", {plain("just text")}},
        ParseCase{"LinkInsideText", "Read the <a href=terms>terms</a> now",
                  {plain("Read the "), link("terms", "terms"), plain(" now")}},
        ParseCase{"DoubleQuotedName", "<a href=\"privacy\">policy</a>", {link("policy", "privacy")}},
        ParseCase{"SingleQuotedName", "<a href='privacy'>policy</a>", {link("policy", "privacy")}},
        ParseCase{"UpperCaseTag", "<A HREF=x>Up</A>", {link("Up", "x")}},
        ParseCase{"AddressAsName", "<a href=http://x.io/a?b=c>go</a>", {link("go", "http://x.io/a?b=c")}},
        // Unmatched quotes are part of the name.
        ParseCase{"UnmatchedQuotes", "<a href=\"x'>t</a>", {link("t", "\"x'")}},
        // Not well formed: plain text, shown as written.
        ParseCase{"EmptyName", "<a href=>t</a>", {plain("<a href=>t</a>")}},
        ParseCase{"EmptyQuotedName", "<a href=\"\">t</a>", {plain("<a href=\"\">t</a>")}},
        ParseCase{"SpaceInName", "<a href=x y>t</a>", {plain("<a href=x y>t</a>")}},
        ParseCase{"NewlineInTag", "<a href=x\n>t</a>", {plain("<a href=x\n>t</a>")}},
        ParseCase{"TwoSpacesBeforeHref", "<a  href=x>t</a>", {plain("<a  href=x>t</a>")}},
        ParseCase{"UnclosedTag", "tail <a href=x", {plain("tail <a href=x")}},
        ParseCase{"OtherTagsAreText", "<b>bold</b> 1 < 2", {plain("<b>bold</b> 1 < 2")}},
        // A link left open runs to the end.
        ParseCase{"OpenLinkRunsToTheEnd", "see <a href=x>the rest", {plain("see "), link("the rest", "x")}},
        // Links do not nest: a new opening tag ends the open link.
        ParseCase{"NewLinkEndsTheOpenOne", "<a href=x>1<a href=y>2</a>3",
                  {link("1", "x"), link("2", "y"), plain("3")}},
        // A closing tag outside a link is text.
        ParseCase{"ClosingTagAlone", "</a>oops", {plain("</a>oops")}},
        ParseCase{"SecondClosingTag", "<a href=x>t</a></a>", {link("t", "x"), plain("</a>")}},
        // Empty runs are dropped; two links in a row stay two.
        ParseCase{"EmptyLinkDropped", "<a href=x></a>tail", {plain("tail")}},
        ParseCase{"TwoLinksInARow", "<a href=x>a</a><a href=x>b</a>", {link("a", "x"), link("b", "x")}},
        ParseCase{"EmptyLinkJoinsText", "a<a href=x></a>b", {plain("ab")}}),
    [](const auto& info) { return std::string(info.param.name); });

// Ten pixels a code point, twenty a line: easy numbers.
class FixedMeasure final : public TextMeasure {
 public:
  // Skips UTF-8 continuation bytes, whose top two bits are 10, so a character counts once at its
  // lead byte: "é" is two bytes but adds 10. The font size is ignored.
  float width_of(std::string_view utf8, float) const override {
    float w = 0;
    for (char c : utf8)
      if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) w += 10.0f;
    return w;
  }
  float line_height(float) const override { return 20.0f; }
};

// Joins the runs of each line, whatever span they came from. A line without runs stays as an empty
// string, which is how the blank middle line of "a\n\nb" shows up. Each run's line must be below
// line_count.
std::vector<std::string> lines_of(const TextLayout& layout) {
  std::vector<std::string> lines(static_cast<std::size_t>(layout.line_count));
  for (const TextRun& run : layout.runs) lines[static_cast<std::size_t>(run.line)] += run.text;
  return lines;
}

struct WrapCase {
  const char* name;
  const char* text;
  // In pixels; 0 turns wrapping off, leaving line breaks as the one way to start a new line.
  float width;
  std::vector<std::string> lines;
};

class RichTextWrap : public ::testing::TestWithParam<WrapCase> {};

TEST_P(RichTextWrap, Lines) {
  const WrapCase& c = GetParam();
  FixedMeasure measure;
  TextLayout layout = layout_text(parse_rich_text(c.text), {0, 0, c.width, 500}, 10, TextAnchor::TopLeft, measure);
  EXPECT_EQ(lines_of(layout), c.lines) << c.text << " in " << c.width;
  if (c.width > 0) {
    // The area starts at x = 0, so a run's right edge compares directly with the width; the small
    // margin allows for float rounding.
    for (const TextRun& run : layout.runs) EXPECT_LE(run.box.x + run.box.w, c.width + 1e-3f) << run.text;
  }
}

// "aaa bbb" is 7 characters, 70 pixels: it fits in 75 and exactly in 70, but at 69 each word gets
// its own line. A word wider than the line is cut, three letters at a time in 35 pixels, and one
// that follows "xx" starts on a fresh line first. A change of span is no place to break: "now" and
// "!" move down together, as "buy now!" would need 80 of the 60 pixels.
INSTANTIATE_TEST_SUITE_P(
    Widths, RichTextWrap,
    ::testing::Values(WrapCase{"AtASpace", "aaa bbb ccc", 75, {"aaa bbb", "ccc"}},
                      WrapCase{"ExactFitStays", "aaa bbb ccc", 70, {"aaa bbb", "ccc"}},
                      WrapCase{"OnePixelShort", "aaa bbb ccc", 69, {"aaa", "bbb", "ccc"}},
                      WrapCase{"NoWidthNoWrap", "aaa bbb ccc", 0, {"aaa bbb ccc"}},
                      WrapCase{"SpacesAtAWrapGo", "aaa   bbb", 50, {"aaa", "bbb"}},
                      WrapCase{"LongWordIsCut", "abcdefghij", 35, {"abc", "def", "ghi", "j"}},
                      WrapCase{"LongWordAfterAShortOne", "xx aaaaaaa", 50, {"xx", "aaaaa", "aa"}},
                      WrapCase{"Newline", "ab\ncd", 0, {"ab", "cd"}},
                      WrapCase{"EmptyLineKept", "a\n\nb", 100, {"a", "", "b"}},
                      WrapCase{"LeadingSpacesKept", "  indented", 200, {"  indented"}},
                      WrapCase{"CodePointsNotBytes", "héllo wörld", 50, {"héllo", "wörld"}},
                      WrapCase{"WordAcrossSpans", "buy <a href=x>now</a>!", 60, {"buy", "now!"}},
                      WrapCase{"EmptyText", "", 100, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RichTextLayout, RunsKeepTheirSpanAndLink) {
  FixedMeasure measure;
  // Each run starts where the one before ends, spaces included: "buy " takes 40 pixels, so "now"
  // covers 40 to 70 and "!" starts at 70.
  TextLayout layout = layout_text(parse_rich_text("buy <a href=x>now</a>!"), {0, 0, 0, 0}, 10, TextAnchor::TopLeft, measure);
  ASSERT_EQ(layout.runs.size(), 3u);
  EXPECT_EQ(layout.runs[0].text, "buy ");
  EXPECT_EQ(layout.runs[1].text, "now");
  EXPECT_EQ(layout.runs[1].link, "x");
  EXPECT_EQ(layout.runs[1].span, 1u);
  EXPECT_EQ(layout.runs[1].box, (Rect{40, 0, 30, 20}));
  EXPECT_EQ(layout.runs[2].box, (Rect{70, 0, 10, 20}));
}

// The two lines form a block 40 high in an area 100 high, so its top is at 200, 230 or 260. Each
// line is then placed sideways by its own width: centred, "ab" starts at 100 + (100 - 20) / 2 =
// 140 and "abcd" at 130.
TEST(RichTextLayout, AlignmentPlacesLinesAndTheBlock) {
  FixedMeasure measure;
  const Rect area{100, 200, 100, 100};
  struct Case {
    TextAnchor alignment;
    Vec2 first, second;  // top left of each line's box ("ab" is 20 wide, "abcd" 40)
  };
  const Case cases[] = {
      {TextAnchor::TopLeft, {100, 200}, {100, 220}},    {TextAnchor::Top, {140, 200}, {130, 220}},
      {TextAnchor::Center, {140, 230}, {130, 250}},     {TextAnchor::Right, {180, 230}, {160, 250}},
      {TextAnchor::BottomRight, {180, 260}, {160, 280}}, {TextAnchor::BottomLeft, {100, 260}, {100, 280}},
  };
  for (const Case& c : cases) {
    TextLayout layout = layout_text({plain("ab\nabcd")}, area, 10, c.alignment, measure);
    ASSERT_EQ(layout.runs.size(), 2u);
    EXPECT_EQ(layout.runs[0].box.min(), c.first) << static_cast<int>(c.alignment);
    EXPECT_EQ(layout.runs[1].box.min(), c.second) << static_cast<int>(c.alignment);
  }
}

// The expected widths come to 0.55 of the size per code point: 3 × 55 = 165, and "é€" gives 110
// although it is five bytes long.
TEST(RichTextMeasure, MonospaceCountsCodePoints) {
  MonospaceMeasure m;
  EXPECT_FLOAT_EQ(m.width_of("abc", 100), 165.0f);
  EXPECT_FLOAT_EQ(m.width_of("é€", 100), 110.0f);
  EXPECT_FLOAT_EQ(m.width_of("", 100), 0.0f);
}

// A label of the consent screen: "Accept the <a href=terms>terms of use</a> and the
// <a href=privacy>privacy</a> policy", wrapped in a 300 px wide rect at (100, 100).
class RichTextLinks : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.ui().set_text_measure(std::make_shared<FixedMeasure>());
    GameObject& root = scene.create("Canvas");
    root.add<Canvas>();
    GameObject& o = scene.create("terms_text", &root);
    o.add<RectTransform>().anchor_at({0, 0}, {300, 200}, {100, 100});
    label = &o.add<RichTextLabel>();
    // The first line holds 27 characters, 270 pixels; adding " the" would make 310, past the 300
    // wide rect, so the second line starts there.
    label->text = "Accept the <a href=terms>terms of use</a> and the <a href=privacy>privacy</a> policy";
    label->on_link_click.add_listener([this](const std::string& name) { raised.push_back(name); });
  }
  // The frame between press and release makes the engine handle the press while the pointer is
  // still at at_down; the release is then handled in a frame of its own.
  void press_release(Vec2 at_down, Vec2 at_up) {
    InputFeed::pointer_move(at_down);
    InputFeed::pointer_press(at_down);
    engine.frame();
    InputFeed::pointer_move(at_up);
    InputFeed::pointer_release(at_up);
    engine.frame();
  }
  Engine engine;
  // Must stay below engine: members are initialised in declaration order, and the active scene is
  // asked for once the engine exists.
  Scene& scene = SceneManager::active();
  RichTextLabel* label = nullptr;
  std::vector<std::string> raised;
};

// Lines at 30 characters: "Accept the terms of use and" / "the privacy policy".
TEST_F(RichTextLinks, LinkAtFindsOnlyLinkText) {
  TextLayout layout = label->layout();
  EXPECT_EQ(lines_of(layout), (std::vector<std::string>{"Accept the terms of use and", "the privacy policy"}));
  EXPECT_EQ(label->link_at({100 + 115, 110}), "terms");      // "terms of use": characters 11 to 22
  EXPECT_EQ(label->link_at({100 + 45, 130}), "privacy");     // second line, characters 4 to 10
  EXPECT_EQ(label->link_at({100 + 15, 110}), std::nullopt);  // "Accept"
  // The text ends at x = 370 and the rect at 400, so 390 is in the rect but on no run.
  EXPECT_EQ(label->link_at({100 + 290, 110}), std::nullopt); // inside the rect, past the text
  EXPECT_EQ(label->link_at({100 + 45, 170}), std::nullopt);  // below the last line
}

TEST_F(RichTextLinks, TapInsideALinkRaisesItsName) {
  // The pointer may move between press and release: both points are inside "terms of use", which
  // spans x 210 to 330 on the first line.
  press_release({215, 110}, {220, 112});
  EXPECT_EQ(raised, (std::vector<std::string>{"terms"}));
  press_release({145, 130}, {145, 130});
  EXPECT_EQ(raised, (std::vector<std::string>{"terms", "privacy"}));
}

TEST_F(RichTextLinks, PressAndReleaseMustBeOnTheSameLink) {
  press_release({215, 110}, {145, 130});  // terms → privacy
  press_release({115, 110}, {215, 110});  // plain text → terms
  press_release({215, 110}, {115, 110});  // terms → plain text
  EXPECT_TRUE(raised.empty());
  label->object().set_active(false);
  // Both ends are on the same link, so the hidden label is the one reason nothing is raised.
  press_release({215, 110}, {215, 110});
  EXPECT_TRUE(raised.empty());
}

TEST_F(RichTextLinks, ALinkWrappedOverTwoLinesIsOneLink) {
  label->text = "Read <a href=terms>all the terms of use</a>";
  RectTransform& rect = *label->object().get<RectTransform>();
  rect.size_delta = {150, 200};  // 15 characters a line: "Read all the" / "terms of use"
  EXPECT_EQ(lines_of(label->layout()), (std::vector<std::string>{"Read all the", "terms of use"}));
  // "all" covers x 150 to 180 on the first line and "terms" starts at 100 on the second. The two
  // points hit different runs, so comparing runs or boxes instead of the link would lose this tap.
  press_release({160, 110}, {130, 130});  // down on "all", up on "terms" below it
  EXPECT_EQ(raised, (std::vector<std::string>{"terms"}));
}

TEST_F(RichTextLinks, LabelBlocksTapsAndItsLinksWorkEvenWhenItLetsTapsThrough) {
  EXPECT_TRUE(engine.ui().blocks_pointer({115, 110}));
  // With raycast_target off, a point on plain text such as "Accept" no longer blocks, while a
  // point on a link still does and still raises its name.
  label->raycast_target = false;
  EXPECT_FALSE(engine.ui().blocks_pointer({115, 110}));
  EXPECT_TRUE(engine.ui().blocks_pointer({215, 110}));
  press_release({215, 110}, {215, 110});
  EXPECT_EQ(raised, (std::vector<std::string>{"terms"}));
}

}  // namespace
}  // namespace mf
