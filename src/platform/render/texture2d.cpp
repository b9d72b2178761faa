/*
 * Keeps images as four bytes per pixel in one row-major array, loads them from files and makes
 * whole-image sprites of them. The version number tells a device copy that its pixels are out of
 * date.
 */
#include "platform/render/texture2d.h"

#include <stb_image.h>

#include <algorithm>
#include <cassert>
#include <filesystem>

#include "platform/log/log.h"
#include "platform/render/graphics.h"

namespace platform {
Texture2D::Texture2D(int width, int height, Color fill)
    : width_(width), height_(height), rgba_(static_cast<size_t>(width * height) * 4) {
  assert(width > 0 && height > 0);
  if (fill != Color::Clear()) FillPixels(rgba_, fill);
}

// The backend fields and the version are left at their defaults, so the copy does not claim the
// other's device texture.
Texture2D::Texture2D(const Texture2D& other)
    : filter(other.filter),
      wrap(other.wrap),
      name(other.name),
      width_(other.width_),
      height_(other.height_),
      rgba_(other.rgba_) {}

Texture2D& Texture2D::operator=(const Texture2D& other) {
  if (this == &other) return *this;
  filter = other.filter;
  wrap = other.wrap;
  name = other.name;
  width_ = other.width_;
  height_ = other.height_;
  rgba_ = other.rgba_;
  // This object keeps its own device copy, so the version moves on to have the new pixels
  // uploaded.
  ++version_;
  return *this;
}

Texture2D::~Texture2D() {
  if (backend) Graphics::ForgetTexture(*this);
}

std::shared_ptr<Texture2D> Texture2D::LoadPng(const std::string& path) {
  int w = 0, h = 0, channels = 0;
  // GL's rows run bottom up.
  stbi_set_flip_vertically_on_load(1);
  // The last argument asks for four channels whatever the file holds, which the copy of w * h * 4
  // bytes below relies on.
  stbi_uc* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
  if (!pixels) {
    Log::Error("cannot read image {}: {}", path, stbi_failure_reason());
    return nullptr;
  }
  auto texture = std::make_shared<Texture2D>(w, h);
  std::copy(pixels, pixels + static_cast<size_t>(w * h) * 4, texture->rgba_.begin());
  stbi_image_free(pixels);
  texture->name = path;
  return texture;
}

Color Texture2D::GetPixel(int x, int y) const {
  // Coordinates outside the image read the nearest edge pixel, whereas SetPixel ignores them.
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  // In a texture 4 wide, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
  const uint8_t* p = &rgba_[static_cast<size_t>(y * width_ + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture2D::SetPixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint8_t* p = &rgba_[static_cast<size_t>(y * width_ + x) * 4];
  const std::array<uint8_t, 4> bytes = ColorBytes(c);
  std::copy(bytes.begin(), bytes.end(), p);
}

std::shared_ptr<Sprite> Sprite::Whole(std::shared_ptr<Texture2D> texture, float pixelsPerUnit) {
  auto sprite = std::make_shared<Sprite>();
  sprite->width = static_cast<float>(texture->width());
  sprite->height = static_cast<float>(texture->height());
  sprite->texture = std::move(texture);
  sprite->pixelsPerUnit = pixelsPerUnit;
  // Reads the name through the sprite because the parameter has been moved from; "art/hero.png"
  // gives "hero".
  sprite->name = std::filesystem::path(sprite->texture->name).stem().string();
  return sprite;
}

}  // namespace platform
