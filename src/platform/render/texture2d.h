#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/color.h"

namespace platform {

class RenderBackend;

// A 2D image with its pixels kept on the CPU (RGBA8, rows from the bottom up, as GL reads
// them). The drawing backend uploads it when first used and again whenever `version`
// changes; headless runs keep the pixels only.
class Texture2D {
 public:
  enum class Filter { Point, Bilinear };
  enum class Wrap { Clamp, Repeat };

  Texture2D(int width, int height, Color fill = Color::Clear());
  // A copy holds the same pixels and gets its own device copy.
  Texture2D(const Texture2D& other);
  Texture2D& operator=(const Texture2D& other);
  ~Texture2D();
  // Loads a PNG; null (and an error in the log) when the file cannot be read.
  static std::shared_ptr<Texture2D> LoadPng(const std::string& path);

  int width() const { return width_; }
  int height() const { return height_; }
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color color);  // call Apply() after a batch of changes
  void Apply() { ++version_; }
  const std::vector<uint8_t>& rgba() const { return rgba_; }
  std::vector<uint8_t>& mutableRgba() { return rgba_; }
  uint64_t version() const { return version_; }

  Filter filter = Filter::Bilinear;
  Wrap wrap = Wrap::Clamp;
  std::string name;

  // Owned by the drawing backend: the one holding the device copy, its handle for this texture
  // and the version uploaded.
  mutable RenderBackend* backend = nullptr;
  mutable uint32_t backendId = 0;
  mutable uint64_t backendVersion = 0;

 private:
  int width_, height_;
  std::vector<uint8_t> rgba_;
  uint64_t version_ = 1;
};

// A rectangle of a texture, in texture pixels, with its pivot (0..1 of the rectangle) and the
// number of pixels that make one world unit when drawn by a sprite renderer.
struct Sprite {
  std::shared_ptr<Texture2D> texture;
  float x = 0, y = 0, width = 0, height = 0;
  float pivotX = 0.5f, pivotY = 0.5f;
  float pixelsPerUnit = 100;
  std::string name;  // what the content calls it

  // The whole texture, pivot in the centre, named after the texture's file (without folder
  // or extension).
  static std::shared_ptr<Sprite> Whole(std::shared_ptr<Texture2D> texture,
                                       float pixelsPerUnit = 100);
};

}  // namespace platform
