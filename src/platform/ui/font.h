#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/texture2d.h"
#include "platform/ui/ui_rect.h"

namespace platform {

class Engine;

// A TrueType font and its glyph atlas. Metrics are given for a font size (the em size, in
// whatever units the caller lays out in: canvas units for texts); glyph images are baked on
// the CPU, on first use, at a size in screen pixels, into one atlas texture (white, coverage in
// alpha) that grows as glyphs are added. An engine's texts share its default fonts.
class Font {
 public:
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // A new font, with an atlas of its own, read from a TrueType file; null (and an error in
  // the log) when the file cannot be read as a font.
  static std::shared_ptr<Font> Load(const std::string& path);
  // The file of DejaVu Sans, or of DejaVu Sans Bold.
  static const char* DefaultPath(bool bold = false);
  // `engine`'s DejaVu Sans, or DejaVu Sans Bold: loaded on first use and kept while the engine
  // lives. Null when the font package is missing.
  static std::shared_ptr<Font> Default(Engine& engine, bool bold = false);

  const std::string& path() const { return path_; }
  float Ascent(float size) const;   // above the baseline
  float Descent(float size) const;  // below the baseline, negative
  float LineHeight(float size) const;
  float Advance(uint32_t codepoint, float size) const;
  float Kerning(uint32_t left, uint32_t right, float size) const;

  struct Glyph {
    // The glyph's image relative to the pen on the baseline, in baked pixels (y up).
    UiRect box;
    // Where it lies in the atlas, in atlas pixels; empty for blanks.
    int atlasX = 0, atlasY = 0, width = 0, height = 0;
  };
  // Bakes the glyph at `pixelSize` (pixels per em) when it is not in the atlas yet.
  const Glyph& GlyphAt(uint32_t codepoint, int pixelSize);
  // The atlas rect of a glyph in texture coordinates (0..1), for the atlas as it is now.
  UiRect UvOf(const Glyph& glyph) const;
  const std::shared_ptr<Texture2D>& atlas() const { return atlas_; }

 private:
  struct Data;
  Font(std::string path, std::unique_ptr<Data> data);
  // Finds room for a w x h image, growing the atlas when needed; false when it is full.
  bool Allocate(int w, int h, int& x, int& y);

  std::string path_;
  std::unique_ptr<Data> data_;
  std::shared_ptr<Texture2D> atlas_;
  std::unordered_map<uint64_t, Glyph> glyphs_;
  // Shelf packing: glyphs fill rows left to right; a new row starts above the tallest glyph.
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
  bool warnedFull_ = false;
};

// Decodes UTF-8; a malformed byte reads as U+FFFD.
std::vector<uint32_t> DecodeUtf8(const std::string& text);

}  // namespace platform
