/*
 * Breaks text into lines and gives each character a pen position inside a rectangle. BreakLines
 * splits the decoded codepoints and measures each line, then LayoutText works out the height of
 * the block, aligns it and places the characters. Both add advances and kerning in the same way,
 * so the measured widths agree with the pens. MeasureText runs the same layout and keeps only the
 * size.
 */
#include "platform/ui/text_layout.h"

#include <algorithm>

#include "platform/ui/font.h"

namespace platform {
namespace {

struct BrokenLine {
  std::vector<uint32_t> codepoints;
  float width = 0;  // without trailing spaces
};

float WidthOf(const Font& font, const std::vector<uint32_t>& cps, size_t from, size_t to,
              float size) {
  float w = 0;
  for (size_t i = from; i < to; ++i) {
    w += font.Advance(cps[i], size);
    if (i + 1 < to) w += font.Kerning(cps[i], cps[i + 1], size);
  }
  return w;
}

float TrimmedWidth(const Font& font, const std::vector<uint32_t>& line, float size) {
  size_t end = line.size();
  while (end > 0 && line[end - 1] == ' ') --end;
  return WidthOf(font, line, 0, end, size);
}

// Greedy breaking: words go on the line while they fit; a word wider than a whole line is
// cut between characters.
std::vector<BrokenLine> BreakLines(const Font& font, const std::vector<uint32_t>& cps, float size,
                                   float maxWidth) {
  // Starts with one line, so empty text still has the height of a line and lines.size() - 1 in
  // LayoutText cannot wrap round.
  std::vector<BrokenLine> lines(1);
  auto finish = [&] {
    lines.back().width = TrimmedWidth(font, lines.back().codepoints, size);
    // This may move the lines in memory, so a reference into lines.back() must not be used after
    // finish().
    lines.emplace_back();
  };
  size_t i = 0;
  while (i < cps.size()) {
    if (cps[i] == '\n') {
      finish();
      ++i;
      continue;
    }
    // The next word with the spaces before it.
    size_t end = i;
    while (end < cps.size() && cps[end] == ' ') ++end;
    while (end < cps.size() && cps[end] != ' ' && cps[end] != '\n') ++end;
    std::vector<uint32_t>& line = lines.back().codepoints;
    std::vector<uint32_t> candidate = line;
    candidate.insert(candidate.end(), cps.begin() + static_cast<long>(i),
                     cps.begin() + static_cast<long>(end));
    // Trailing spaces do not count, so they may hang over the edge. A word that does not fit on a
    // line with content is tried again on a new one; only on an empty line is it cut.
    if (TrimmedWidth(font, candidate, size) <= maxWidth || line.empty()) {
      if (TrimmedWidth(font, candidate, size) <= maxWidth) {
        line = std::move(candidate);
      } else {
        // Alone and still too wide: as many characters as fit (at least one), then on.
        size_t taken = i;
        // With characters 10 wide, no kerning and a width of 25, "abcde" becomes "ab", "cd" and
        // "e". Taking at least one character keeps the loop moving even at width 0.
        while (taken < end && (taken == i || WidthOf(font, cps, i, taken + 1, size) <= maxWidth))
          ++taken;
        line.assign(cps.begin() + static_cast<long>(i), cps.begin() + static_cast<long>(taken));
        end = taken;
        // Before a newline the line is left open, since the newline closes it; closing it here too
        // would add an empty line.
        if (end < cps.size() && cps[end] != '\n') finish();
      }
      i = end;
    } else {
      finish();
      while (i < cps.size() && cps[i] == ' ') ++i;  // a wrapped line starts with its word
    }
  }
  lines.back().width = TrimmedWidth(font, lines.back().codepoints, size);
  return lines;
}

}  // namespace

TextLayout LayoutText(const Font& font, const std::string& text, const TextSettings& s,
                      const UiRect& rect) {
  TextLayout layout;
  const float maxWidth = s.wrap ? rect.size.x : std::numeric_limits<float>::infinity();
  const std::vector<BrokenLine> lines =
      BreakLines(font, DecodeUtf8(text), s.fontSize, std::max(maxWidth, 0.0f));
  const float ascent = font.Ascent(s.fontSize);
  const float descent = font.Descent(s.fontSize);
  const float lineHeight = font.LineHeight(s.fontSize) * s.lineSpacing;
  const float height = ascent - descent + lineHeight * static_cast<float>(lines.size() - 1);
  float widest = 0;
  for (const BrokenLine& l : lines) widest = std::max(widest, l.width);
  layout.size = {widest, height};

  // Relies on the order of TextAnchor: MiddleRight is 5, which gives column 2 and row 1.
  const int column = static_cast<int>(s.alignment) % 3;  // left, centre, right
  const int row = static_cast<int>(s.alignment) / 3;     // upper, middle, lower
  const float top = row == 0   ? rect.max().y
                    : row == 1 ? rect.center().y + height / 2
                               : rect.min.y + height;
  for (size_t n = 0; n < lines.size(); ++n) {
    const BrokenLine& l = lines[n];
    const float x0 = column == 0   ? rect.min.x
                     : column == 1 ? rect.center().x - l.width / 2
                                   : rect.max().x - l.width;
    const float baseline = top - ascent - lineHeight * static_cast<float>(n);
    TextLayout::Line line{layout.glyphs.size(), l.codepoints.size(), l.width};
    float x = x0;
    for (size_t i = 0; i < l.codepoints.size(); ++i) {
      layout.glyphs.push_back({l.codepoints[i], {x, baseline}});
      x += font.Advance(l.codepoints[i], s.fontSize);
      if (i + 1 < l.codepoints.size())
        x += font.Kerning(l.codepoints[i], l.codepoints[i + 1], s.fontSize);
    }
    layout.lines.push_back(line);
  }
  return layout;
}

glm::vec2 MeasureText(const Font& font, const std::string& text, float fontSize, float maxWidth,
                      float lineSpacing) {
  TextSettings s;
  s.fontSize = fontSize;
  s.wrap = maxWidth < std::numeric_limits<float>::infinity();
  s.lineSpacing = lineSpacing;
  // Alignment moves the pens but not the size, so the rect needs only a width.
  return LayoutText(font, text, s, {glm::vec2(0.0f), {s.wrap ? maxWidth : 0.0f, 0.0f}}).size;
}

}  // namespace platform
