#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/ui/ui_rect.h"

namespace platform {

class Font;

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

struct TextSettings {
  float fontSize = 40;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;       // break lines at spaces (or inside a word too long for a line)
  float lineSpacing = 1;  // times the font's line height
};

// Where each character of a text goes: pens on baselines, in the units of the rect.
struct TextLayout {
  struct Placed {
    uint32_t codepoint;
    glm::vec2 pen;  // left end of the glyph on its baseline
  };
  struct Line {
    size_t first = 0, count = 0;  // into `glyphs`
    float width = 0;              // without trailing spaces
  };
  std::vector<Placed> glyphs;
  std::vector<Line> lines;
  glm::vec2 size{0.0f};  // widest line, and the height from the first ascent to the last descent
};

// Breaks `text` into lines no wider than `rect` (with wrapping) and aligns them in `rect`.
// Newlines always break.
TextLayout LayoutText(const Font& font, const std::string& text, const TextSettings& settings,
                      const UiRect& rect);

// The size the text takes, wrapped at `maxWidth` (no wrapping with an infinite width).
glm::vec2 MeasureText(const Font& font, const std::string& text, float fontSize,
                      float maxWidth = std::numeric_limits<float>::infinity(),
                      float lineSpacing = 1);

}  // namespace platform
