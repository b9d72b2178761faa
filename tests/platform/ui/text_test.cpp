/*
 * Checks font loading, text measuring, line layout and UTF-8 decoding through the platform's free
 * functions, then the size choice of the Text widget. Expected sizes are mostly derived from the
 * same font's own metrics instead of fixed numbers, so the checks compare one layout with another.
 * Coordinates have y pointing up, which makes the first line's baseline the highest.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/ui/font.h"
#include "platform/ui/text.h"
#include "platform/ui/text_layout.h"
#include "support/ui_test.h"

namespace {

using platform::Font;
using platform::TextAnchor;
using platform::TextLayout;
using platform::UiRect;

// Loaded on the first call and shared by the tests after that. The default font file has to be
// present, since Font::Load gives null for a file it cannot find.
const Font& DejaVu() {
  static const std::shared_ptr<Font> font = Font::Load(Font::DefaultPath());
  return *font;
}

TEST(TextLayoutTest, DefaultFontsLoadAndMeasureWithTheFontSize) {
  ASSERT_NE(Font::Load(Font::DefaultPath(true)), nullptr);
  const glm::vec2 one = platform::MeasureText(DejaVu(), "Spindle", 40);
  const glm::vec2 two = platform::MeasureText(DejaVu(), "Spindle", 80);
  EXPECT_GT(one.x, 40 * 2);  // seven letters are wider than two ems
  EXPECT_NEAR(two.x, 2 * one.x, 1e-3f);
  // Descent is negative, being measured up from the baseline, so subtracting it adds the part
  // below the line.
  EXPECT_NEAR(one.y, DejaVu().Ascent(40) - DejaVu().Descent(40), 1e-4f);
  EXPECT_EQ(platform::MeasureText(DejaVu(), "", 40).x, 0);
  EXPECT_EQ(Font::Load("/no/such/font.ttf"), nullptr);
}

TEST(TextLayoutTest, WrapsAtSpacesAndCutsWordsLongerThanALine) {
  // LineHeight is the step from one baseline to the next. A block of n lines is one line's own
  // height plus n - 1 steps, so three lines measure oneLine + 2 * lineHeight.
  const float lineHeight = DejaVu().LineHeight(40);
  const float oneLine = platform::MeasureText(DejaVu(), "turn the blank", 40).y;
  const float wordWidth = platform::MeasureText(DejaVu(), "blank", 40).x;
  // Room for "blank" but not for two words: three lines.
  const glm::vec2 wrapped = platform::MeasureText(DejaVu(), "turn the blank", 40, wordWidth + 1);
  EXPECT_NEAR(wrapped.y, oneLine + 2 * lineHeight, 1e-3f);
  EXPECT_LE(wrapped.x, wordWidth + 1);
  // Explicit newlines break even without wrapping.
  EXPECT_NEAR(platform::MeasureText(DejaVu(), "a\nb", 40).y, oneLine + lineHeight, 1e-3f);
  // A word wider than the line is cut; no line is wider than the room.
  platform::TextSettings s;
  s.fontSize = 40;
  const TextLayout cut =
      platform::LayoutText(DejaVu(), "woodturning", s, {{0, 0}, {wordWidth, 200}});
  EXPECT_GT(cut.lines.size(), 1u);
  for (const TextLayout::Line& line : cut.lines) EXPECT_LE(line.width, wordWidth);
  // One glyph for each of the 11 letters: cutting the word neither drops nor repeats any.
  EXPECT_EQ(cut.glyphs.size(), 11u);
}

TEST(TextLayoutTest, AlignsLinesInTheRect) {
  // Given as corner and size, so it spans x 100..400 and y 200..600 with its centre at (250, 400).
  const UiRect rect{{100, 200}, {300, 400}};
  platform::TextSettings s;
  s.fontSize = 30;
  const std::string text = "sand it smooth then paint it";
  for (TextAnchor anchor :
       {TextAnchor::UpperLeft, TextAnchor::MiddleCenter, TextAnchor::LowerRight}) {
    SCOPED_TRACE(static_cast<int>(anchor));
    s.alignment = anchor;
    const TextLayout layout = platform::LayoutText(DejaVu(), text, s, rect);
    // A single line could not show that lines are aligned one by one, and the glyph lookups below
    // need a layout that is not empty.
    ASSERT_GT(layout.lines.size(), 1u);
    const float firstBaseline = layout.glyphs.front().pen.y;
    const float lastBaseline = layout.glyphs.back().pen.y;
    const float top = firstBaseline + DejaVu().Ascent(30);
    const float bottom = lastBaseline + DejaVu().Descent(30);
    for (const TextLayout::Line& line : layout.lines) {
      // A line stores the index of its first glyph, whose pen position is the line's left edge.
      const float left = layout.glyphs[line.first].pen.x;
      const float right = left + line.width;
      EXPECT_GE(left, rect.min.x - 1e-3f);
      EXPECT_LE(right, rect.max().x + 1e-3f);
      // The aligned edge (or the centre) of each line, against that of the rect.
      const float lineAt = anchor == TextAnchor::UpperLeft      ? left
                           : anchor == TextAnchor::MiddleCenter ? (left + right) / 2
                                                                : right;
      const float rectAt = anchor == TextAnchor::UpperLeft      ? rect.min.x
                           : anchor == TextAnchor::MiddleCenter ? rect.center().x
                                                                : rect.max().x;
      EXPECT_NEAR(lineAt, rectAt, 1e-3f);
    }
    // Vertically the lines are aligned as one block, from the first line's ascent to the last
    // line's descent.
    const float blockAt = anchor == TextAnchor::UpperLeft      ? top
                          : anchor == TextAnchor::MiddleCenter ? (top + bottom) / 2
                                                               : bottom;
    const float rectAt = anchor == TextAnchor::UpperLeft      ? rect.max().y
                         : anchor == TextAnchor::MiddleCenter ? rect.center().y
                                                              : rect.min.y;
    EXPECT_NEAR(blockAt, rectAt, 1e-3f);
  }
}

TEST(TextLayoutTest, DecodesUtf8AndReplacesBrokenBytes) {
  // The two-byte form gives (0x03 << 6) | 0x17 = 0xD7; the three-byte form carries 4 + 6 + 6 bits.
  EXPECT_EQ(platform::DecodeUtf8("a\xC3\x97\xE2\x82\xAC"),
            (std::vector<uint32_t>{'a', 0xD7, 0x20AC}));
  // A lead byte with nothing after it becomes a single replacement character.
  EXPECT_EQ(platform::DecodeUtf8("\xC3"), (std::vector<uint32_t>{0xFFFD}));
  // A continuation byte without a lead is replaced alone, and decoding resumes at the next byte,
  // so the z survives.
  EXPECT_EQ(platform::DecodeUtf8("\x80z"), (std::vector<uint32_t>{0xFFFD, 'z'}));
}

class TextTest : public ui_test::UiTest {};

TEST_F(TextTest, BestFitPicksTheLargestSizeThatFits) {
  auto* text = Widget<platform::Text>("label", {0.5f, 0.5f}, {0, 0}, {300, 100});
  text->bestFit = true;
  text->minSize = 10;
  text->maxSize = 80;
  const UiRect rect = text->gameObject().GetComponent<platform::RectTransform>()->canvasRect();

  text->text = "OK";
  EXPECT_EQ(text->SizeFor(rect), 80);  // short: the largest size
  text->text = "the accuracy of your piece is shown here";
  const float size = text->SizeFor(rect);
  EXPECT_LT(size, 80);
  EXPECT_GE(size, 10);
  // Repeats the fit test independently of SizeFor. Together the two checks below pin the answer to
  // within one unit of the largest size that fits.
  const auto fits = [&](float s) {
    platform::TextSettings settings;
    settings.fontSize = s;
    const glm::vec2 m = platform::LayoutText(DejaVu(), text->text, settings, rect).size;
    return m.x <= rect.size.x && m.y <= rect.size.y;
  };
  EXPECT_TRUE(fits(size));
  EXPECT_FALSE(fits(size + 1));
  EXPECT_GT(text->PreferredWidth(), 300);
  // Fitted again whenever the rect or the bounds change, not kept from the last fit.
  const UiRect narrower{rect.min, {rect.size.x / 2, rect.size.y}};
  EXPECT_LT(text->SizeFor(narrower), size);
  EXPECT_EQ(text->SizeFor(rect), size);
  // A lower bound on top caps the fit but never raises it: a fit of 30 becomes 12, while 11 would
  // stay 11.
  text->maxSize = 12;
  EXPECT_EQ(text->SizeFor(rect), std::min(size, 12.0f));
  // Without best fit the font size is used as it is, even above the maxSize of 12.
  text->bestFit = false;
  text->fontSize = 33;
  EXPECT_EQ(text->SizeFor(rect), 33);
}

}  // namespace
