/*
 * Turns a label's string into textured quads and answers how large the text would like to be.
 * Drawing takes two passes with the same rect and scale factor: PrepareGlyphs bakes the glyphs
 * into the font's atlas, then Populate writes the quads. Both go through FittedFor, which keeps
 * its last result in fitted_. The preferred sizes go straight to MeasureText and leave that cache
 * alone.
 */
#include "platform/ui/text.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_mesh_writer.h"

namespace platform {
namespace {

// Glyphs are baked at most this tall: beyond it they are scaled up when drawn.
constexpr int kMaxPixelSize = 256;

// The lower bound keeps the result usable as a divisor in Populate, even for a size that rounds to
// 0.
int PixelSize(float fontSize, float scaleFactor) {
  return std::clamp(static_cast<int>(std::lround(fontSize * scaleFactor)), 1, kMaxPixelSize);
}

}  // namespace

Font* Text::ResolvedFont() const {
  return font ? font.get() : Font::Default(engine(), bold).get();
}

TextSettings Text::SettingsFor(float size) const {
  return {size, alignment, wrap, lineSpacing};
}

float Text::SearchBestFit(const Font& f, const UiRect& rect) const {
  auto fits = [&](int size) {
    const glm::vec2 s = LayoutText(f, text, SettingsFor(static_cast<float>(size)), rect).size;
    return s.x <= rect.size.x && s.y <= rect.size.y;
  };
  int lo = static_cast<int>(std::ceil(minSize)), hi = static_cast<int>(std::floor(maxSize));
  if (hi < lo || !fits(lo)) return static_cast<float>(std::max(lo, 1));
  while (lo < hi) {  // the largest size that fits
    // Rounds up so that the range shrinks: with lo 10 and hi 11, rounding down would test 10, keep
    // lo at 10 and loop for ever.
    const int mid = (lo + hi + 1) / 2;
    if (fits(mid)) {
      lo = mid;
    } else {
      hi = mid - 1;
    }
  }
  return static_cast<float>(lo);
}

const Text::Fitted& Text::FittedFor(const UiRect& rect) const {
  Font* f = ResolvedFont();
  const TextSettings asked = SettingsFor(fontSize);
  // The font size is compared only without bestFit, because a best fit stores the size it found
  // there, not the one asked for.
  if (fitted_ && fitted_->text == text && fitted_->rect == rect && fitted_->font == f &&
      fitted_->bestFit == bestFit && fitted_->minSize == minSize && fitted_->maxSize == maxSize &&
      fitted_->settings.alignment == asked.alignment && fitted_->settings.wrap == asked.wrap &&
      fitted_->settings.lineSpacing == asked.lineSpacing &&
      (bestFit || fitted_->settings.fontSize == fontSize))
    return *fitted_;
  Fitted fitted{text, rect, f, asked, bestFit, minSize, maxSize, {}};
  if (f) {
    if (bestFit) fitted.settings.fontSize = SearchBestFit(*f, rect);
    fitted.layout = LayoutText(*f, text, fitted.settings, rect);
  }
  fitted_ = std::move(fitted);
  return *fitted_;
}

float Text::SizeFor(const UiRect& rect) const {
  return FittedFor(rect).settings.fontSize;
}

TextLayout Text::Layout(const UiRect& rect) const {
  return FittedFor(rect).layout;
}

float Text::PreferredWidth() const {
  const Font* f = ResolvedFont();
  return f ? MeasureText(*f, text, fontSize, std::numeric_limits<float>::infinity(), lineSpacing).x
           : 0;
}

float Text::PreferredHeight() const {
  const Font* f = ResolvedFont();
  const auto* r = gameObject().GetComponent<RectTransform>();
  if (!f) return 0;
  const float width = wrap && r ? r->canvasRect().size.x : std::numeric_limits<float>::infinity();
  return MeasureText(*f, text, fontSize, width, lineSpacing).y;
}

void Text::PrepareGlyphs(const UiRect& rect, float scaleFactor) {
  Font* f = ResolvedFont();
  if (!f || text.empty()) return;
  const int pixels = PixelSize(SizeFor(rect), scaleFactor);
  for (uint32_t cp : DecodeUtf8(text)) f->GlyphAt(cp, pixels);
}

void Text::Populate(UiMeshWriter& out, const UiRect& rect, Color c) {
  Font* f = ResolvedFont();
  if (!f || text.empty()) return;
  const Fitted& fitted = FittedFor(rect);
  const float size = fitted.settings.fontSize;
  // At size 40 and scale 1.5 this is 60 pixels and k is 2/3; at size 300 and scale 1 it is capped
  // at 256 and k is about 1.17.
  const int pixels = PixelSize(size, out.scaleFactor());
  // Baked pixels to canvas units.
  const float k = size / static_cast<float>(pixels);
  for (const TextLayout::Placed& p : fitted.layout.glyphs) {
    const Font::Glyph& g = f->GlyphAt(p.codepoint, pixels);
    // Pens come from the layout, so skipping a glyph without width does not shift the ones after
    // it.
    if (g.width == 0) continue;
    const UiRect quad{p.pen + g.box.min * k, g.box.size * k};
    out.AddQuad(f->atlas(), quad, f->UvOf(g), c);
  }
}

}  // namespace platform
