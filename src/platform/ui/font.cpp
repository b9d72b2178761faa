/*
 * Loads TrueType fonts through stb_truetype, measures text and bakes glyphs into a texture atlas
 * as they are first asked for. `GlyphAt` rasterises a glyph, gets room from `Allocate`, copies the
 * coverage in and caches the result by codepoint and pixel size. `Allocate` may replace the atlas
 * with a taller one, so texture coordinates from `UvOf` hold only until the next growth.
 * `DecodeUtf8` turns text into the codepoints that the other calls take.
 */
#include "platform/ui/font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/files/read_file.h"
#include "platform/log/log.h"

namespace platform {
namespace {

constexpr const char* kRegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr int kAtlasWidth = 1024;
constexpr int kAtlasMaxHeight = 4096;
constexpr int kPadding = 1;  // empty texels around each glyph, so bilinear filtering never bleeds

}  // namespace

struct Font::Data {
  // `info` keeps a pointer into these bytes, so they must stay in place and unchanged as long as
  // it is used.
  std::string bytes;
  stbtt_fontinfo info{};
  // In the font's own units; `ScaleFor` converts them to pixels for a given em size.
  int ascent = 0, descent = 0, lineGap = 0;
  float ScaleFor(float size) const { return stbtt_ScaleForMappingEmToPixels(&info, size); }
};

// The atlas starts white with zero alpha and baking writes only alpha, so filtered glyph edges
// fade out without darkening.
Font::Font(std::string path, std::unique_ptr<Data> data)
    : path_(std::move(path)),
      data_(std::move(data)),
      atlas_(std::make_shared<Texture2D>(kAtlasWidth, 256, Color{1, 1, 1, 0})) {
  atlas_->name = "glyphs " + path_;
}

Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::string& path) {
  auto data = std::make_unique<Data>();
  // An unreadable file becomes an empty string, which the check below reports like a malformed
  // font.
  data->bytes = ReadWholeFile(path).value_or("");
  const auto* bytes = reinterpret_cast<const unsigned char*>(data->bytes.data());
  if (data->bytes.empty() ||
      !stbtt_InitFont(&data->info, bytes, stbtt_GetFontOffsetForIndex(bytes, 0))) {
    Log::Error("cannot read font {}", path);
    return nullptr;
  }
  stbtt_GetFontVMetrics(&data->info, &data->ascent, &data->descent, &data->lineGap);
  return std::shared_ptr<Font>(new Font(path, std::move(data)));
}

const char* Font::DefaultPath(bool bold) {
  return bold ? kBoldPath : kRegularPath;
}

std::shared_ptr<Font> Font::Default(Engine& engine, bool bold) {
  // Kept while the engine lives: texts fall back to them all the time.
  struct Defaults {
    std::shared_ptr<Font> regular, heavy;
  };
  Defaults& defaults = engine.Extension<Defaults>();
  std::shared_ptr<Font>& slot = bold ? defaults.heavy : defaults.regular;
  // A failed load leaves the slot null, so the next call tries again and logs again.
  if (!slot) slot = Load(DefaultPath(bold));
  return slot;
}

float Font::Ascent(float size) const {
  return static_cast<float>(data_->ascent) * data_->ScaleFor(size);
}

float Font::Descent(float size) const {
  return static_cast<float>(data_->descent) * data_->ScaleFor(size);
}

// Descent is normally negative, so subtracting it adds the depth below the baseline: 900, -200 and
// a gap of 50 make 1150 units.
float Font::LineHeight(float size) const {
  return static_cast<float>(data_->ascent - data_->descent + data_->lineGap) *
         data_->ScaleFor(size);
}

float Font::Advance(uint32_t codepoint, float size) const {
  int advance = 0, bearing = 0;
  stbtt_GetCodepointHMetrics(&data_->info, static_cast<int>(codepoint), &advance, &bearing);
  return static_cast<float>(advance) * data_->ScaleFor(size);
}

float Font::Kerning(uint32_t left, uint32_t right, float size) const {
  return static_cast<float>(stbtt_GetCodepointKernAdvance(&data_->info, static_cast<int>(left),
                                                          static_cast<int>(right))) *
         data_->ScaleFor(size);
}

// Packs glyphs left to right on shelves as tall as their tallest glyph. A 20x30 glyph takes 22x32
// with padding, so 46 fit in a row of 1024 and the next opens a shelf 32 texels up. Space is never
// given back; false means the glyph is too wide or the atlas would pass its height limit.
bool Font::Allocate(int w, int h, int& x, int& y) {
  if (w + 2 * kPadding > kAtlasWidth) return false;
  if (shelfX_ + w + 2 * kPadding > kAtlasWidth) {
    shelfY_ += shelfHeight_;
    shelfX_ = 0;
    shelfHeight_ = 0;
  }
  const int needed = shelfY_ + h + 2 * kPadding;
  if (needed > atlas_->height()) {
    int height = atlas_->height();
    while (height < needed) height *= 2;
    if (height > kAtlasMaxHeight) return false;
    // A taller atlas keeps every baked glyph at the same texel; only texture coordinates,
    // worked out when drawing, change.
    auto grown = std::make_shared<Texture2D>(kAtlasWidth, height, Color{1, 1, 1, 0});
    // A straight copy works because the width never changes: the old texels are the first rows of
    // the new atlas.
    std::copy(atlas_->rgba().begin(), atlas_->rgba().end(), grown->mutableRgba().begin());
    grown->name = atlas_->name;
    atlas_ = grown;
  }
  x = shelfX_ + kPadding;
  y = shelfY_ + kPadding;
  shelfX_ += w + 2 * kPadding;
  shelfHeight_ = std::max(shelfHeight_, h + 2 * kPadding);
  return true;
}

const Font::Glyph& Font::GlyphAt(uint32_t codepoint, int pixelSize) {
  // The size fills the low 16 bits, so it must lie in 0 to 65535 or keys of different glyphs could
  // collide.
  const uint64_t key = (static_cast<uint64_t>(codepoint) << 16) | static_cast<uint64_t>(pixelSize);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  Glyph glyph;
  const float scale = data_->ScaleFor(static_cast<float>(pixelSize));
  // The offsets run from the pen position on the baseline to the bitmap's top left, y down: yoff
  // -20 with h 25 puts the box's bottom at -5, five pixels below the baseline.
  int w = 0, h = 0, xoff = 0, yoff = 0;
  unsigned char* bitmap = stbtt_GetCodepointBitmap(
      &data_->info, scale, scale, static_cast<int>(codepoint), &w, &h, &xoff, &yoff);
  if (bitmap && w > 0 && h > 0) {
    // stb's rows run top down with y growing downwards; ours run bottom up.
    glyph.box = {{static_cast<float>(xoff), static_cast<float>(-(yoff + h))},
                 {static_cast<float>(w), static_cast<float>(h)}};
    int x = 0, y = 0;
    if (Allocate(w, h, x, y)) {
      std::vector<uint8_t>& rgba = atlas_->mutableRgba();
      for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col) {
          // Flips the rows: row 0, the top, lands on texel row y + h - 1.
          const size_t texel =
              (static_cast<size_t>(y + h - 1 - row) * kAtlasWidth + static_cast<size_t>(x + col)) *
              4;
          rgba[texel + 3] = bitmap[row * w + col];
        }
      atlas_->Apply();
      glyph.atlasX = x;
      glyph.atlasY = y;
      glyph.width = w;
      glyph.height = h;
    } else if (!warnedFull_) {
      warnedFull_ = true;
      Log::Warning("glyph atlas of {} is full; some text is not drawn", path_);
    }
  }
  if (bitmap) stbtt_FreeBitmap(bitmap, nullptr);
  // Blank glyphs such as the space, and those that found no room, are cached too, so they are not
  // rasterised again.
  return glyphs_.emplace(key, glyph).first->second;
}

// Divides by the atlas's present size: texel row 128 is 0.5 at height 256 but 0.25 at 512. Bake
// all the glyphs of a text before working out coordinates.
UiRect Font::UvOf(const Glyph& g) const {
  const glm::vec2 size(static_cast<float>(atlas_->width()), static_cast<float>(atlas_->height()));
  return {glm::vec2(static_cast<float>(g.atlasX), static_cast<float>(g.atlasY)) / size,
          glm::vec2(static_cast<float>(g.width), static_cast<float>(g.height)) / size};
}

std::vector<uint32_t> DecodeUtf8(const std::string& text) {
  std::vector<uint32_t> out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    // The lead byte's high bits give the number of continuation bytes; -1 marks a byte that cannot
    // start a sequence.
    int extra = b < 0x80           ? 0
                : (b >> 5) == 0x6  ? 1
                : (b >> 4) == 0xE  ? 2
                : (b >> 3) == 0x1E ? 3
                                   : -1;
    uint32_t cp = extra == 0 ? b : extra == 1 ? b & 0x1Fu : extra == 2 ? b & 0x0Fu : b & 0x07u;
    // A sequence cut off by the end of the text fails here, before any read past it.
    bool ok = extra >= 0 && i + static_cast<size_t>(extra) < text.size();
    for (int k = 1; ok && k <= extra; ++k) {
      const auto c = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
      ok = (c >> 6) == 0x2;
      // Each continuation byte adds six bits: C3 A9 gives 3, then 3 * 64 + 0x29 = 0xE9.
      cp = (cp << 6) | (c & 0x3Fu);
    }
    if (!ok) {
      out.push_back(0xFFFD);
      // Only one byte is skipped, so a valid character right after a broken lead byte survives: E2
      // 41 gives U+FFFD, then 'A'.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

}  // namespace platform
