#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/font.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text_layout.h"

namespace platform {

// A label drawn in its rect: DejaVu Sans unless another font is given, `fontSize` in canvas
// units (pixels at the reference resolution), tinted by `color`. Glyphs are baked at the
// size they take on screen, so text stays sharp on any window.
class Text : public Graphic {
 public:
  std::string text;
  std::shared_ptr<Font> font;  // empty: DejaVu Sans, or DejaVu Sans Bold with `bold`
  bool bold = false;
  float fontSize = 40;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;
  float lineSpacing = 1;
  // Picks the largest whole size in minSize..maxSize at which the text fits its rect
  // (minSize when none does); fontSize is then not used.
  bool bestFit = false;
  float minSize = 10;
  float maxSize = 40;

  Font* ResolvedFont() const;
  // The font size used for `rect` (fontSize, or the best fit).
  float SizeFor(const UiRect& rect) const;
  TextLayout Layout(const UiRect& rect) const;
  // Width of the text on one line (no wrapping), and height when wrapped at the rect's width.
  float PreferredWidth() const;
  float PreferredHeight() const;

  void Populate(UiMeshWriter& out, const UiRect& rect, Color vertexColor) override;
  // Bakes the glyphs this text needs at `scaleFactor`, before any of the frame's geometry
  // refers to the atlas (a growing atlas changes every glyph's texture coordinates).
  void PrepareGlyphs(const UiRect& rect, float scaleFactor);

 private:
  // The size and layout last worked out, kept while nothing they depend on changes: texts
  // are drawn every frame, and a best fit is a search of several layouts.
  struct Fitted {
    std::string text;
    UiRect rect;
    Font* font = nullptr;
    TextSettings settings;
    bool bestFit = false;
    float minSize = 0, maxSize = 0;
    TextLayout layout;
  };

  TextSettings SettingsFor(float size) const;
  float SearchBestFit(const Font& f, const UiRect& rect) const;
  const Fitted& FittedFor(const UiRect& rect) const;

  mutable std::optional<Fitted> fitted_;
};

}  // namespace platform
