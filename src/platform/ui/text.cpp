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

int PixelSize(float fontSize, float scaleFactor) {
  return std::clamp(static_cast<int>(std::lround(fontSize * scaleFactor)), 1, kMaxPixelSize);
}

}  // namespace

Font* Text::ResolvedFont() const {
  return font ? font.get() : Font::Default(bold).get();
}

TextSettings Text::SettingsFor(float size) const {
  return {size, alignment, wrap, lineSpacing};
}

float Text::SizeFor(const UiRect& rect) const {
  const Font* f = ResolvedFont();
  if (!bestFit || !f) return fontSize;
  auto fits = [&](int size) {
    const glm::vec2 s = LayoutText(*f, text, SettingsFor(static_cast<float>(size)), rect).size;
    return s.x <= rect.size.x && s.y <= rect.size.y;
  };
  int lo = static_cast<int>(std::ceil(minSize)), hi = static_cast<int>(std::floor(maxSize));
  if (hi < lo || !fits(lo)) return static_cast<float>(std::max(lo, 1));
  while (lo < hi) {  // the largest size that fits
    const int mid = (lo + hi + 1) / 2;
    if (fits(mid)) {
      lo = mid;
    } else {
      hi = mid - 1;
    }
  }
  return static_cast<float>(lo);
}

TextLayout Text::Layout(const UiRect& rect) const {
  const Font* f = ResolvedFont();
  if (!f) return {};
  return LayoutText(*f, text, SettingsFor(SizeFor(rect)), rect);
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
  const float size = SizeFor(rect);
  const int pixels = PixelSize(size, scaleFactor);
  for (uint32_t cp : DecodeUtf8(text)) f->GlyphAt(cp, pixels);
}

void Text::Populate(UiMeshWriter& out, const UiRect& rect, Color c) {
  Font* f = ResolvedFont();
  if (!f || text.empty()) return;
  const float size = SizeFor(rect);
  const TextLayout layout = LayoutText(*f, text, SettingsFor(size), rect);
  const int pixels = PixelSize(size, out.scaleFactor());
  // Baked pixels to canvas units.
  const float k = size / static_cast<float>(pixels);
  for (const TextLayout::Placed& p : layout.glyphs) {
    const Font::Glyph& g = f->GlyphAt(p.codepoint, pixels);
    if (g.width == 0) continue;
    const UiRect quad{p.pen + g.box.min * k, g.box.size * k};
    out.AddQuad(f->atlas(), quad, f->UvOf(g), c);
  }
}

}  // namespace platform
