/*
 * Builds a sprite's quad on demand and keeps it until the sprite or the drawing settings differ
 * from those it was built from.
 */
#include "platform/render/sprite_renderer.h"

namespace platform {

SpriteRenderer::SpriteRenderer(const SpriteRenderer& other)
    : Renderer(other),
      sprite(other.sprite),
      color(other.color),
      flipX(other.flipX),
      flipY(other.flipY) {}

const std::shared_ptr<Material>& SpriteRenderer::materialToDraw() const {
  static const auto fallback = std::make_shared<Material>("Spindle/Sprite");
  return sharedMaterial ? sharedMaterial : fallback;
}

const Mesh& SpriteRenderer::quad() const {
  // Compares field values as well as the pointer, because a sprite can be edited in place or
  // another one allocated at the same address.
  const bool same = sprite && builtFrom_ == sprite.get() && builtSprite_.x == sprite->x &&
                    builtSprite_.y == sprite->y && builtSprite_.width == sprite->width &&
                    builtSprite_.height == sprite->height &&
                    builtSprite_.pivotX == sprite->pivotX &&
                    builtSprite_.pivotY == sprite->pivotY &&
                    builtSprite_.pixelsPerUnit == sprite->pixelsPerUnit &&
                    builtSprite_.texture == sprite->texture && builtColor_ == color &&
                    builtFlipX_ == flipX && builtFlipY_ == flipY;
  if (same) return quad_;
  if (!sprite || !sprite->texture || sprite->pixelsPerUnit <= 0) {
    if (quad_.vertexCount() > 0) quad_.Clear();
    // Forgetting the source forces a rebuild once the sprite is usable again, even with unchanged
    // values.
    builtFrom_ = nullptr;
    return quad_;
  }
  builtFrom_ = sprite.get();
  builtSprite_ = *sprite;
  builtColor_ = color;
  builtFlipX_ = flipX;
  builtFlipY_ = flipY;

  const Sprite& s = *sprite;
  const float w = s.width / s.pixelsPerUnit, h = s.height / s.pixelsPerUnit;
  // The pivot lands on the origin: 200 pixels at 100 per unit with pivotX 0.25 span x from -0.5 to
  // 1.5.
  float x0 = -s.pivotX * w, x1 = x0 + w;
  float y0 = -s.pivotY * h, y1 = y0 + h;
  // Mirrors the picture inside the same rectangle, which stays put even with an off-centre pivot.
  if (flipX) std::swap(x0, x1);
  if (flipY) std::swap(y0, y1);
  const float tw = static_cast<float>(s.texture->width());
  const float th = static_cast<float>(s.texture->height());
  // Pixels become 0..1 coordinates: x 64 and width 32 in a texture 256 wide give u from 0.25 to
  // 0.375.
  const float u0 = s.x / tw, u1 = (s.x + s.width) / tw;
  const float v0 = s.y / th, v1 = (s.y + s.height) / th;
  quad_.SetVertices({{x0, y0, 0}, {x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}});
  quad_.SetUV({{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}});
  quad_.SetNormals(std::vector<glm::vec3>(4, glm::vec3(0, 0, -1)));
  quad_.SetColors(std::vector<Color>(4, color));
  // Clockwise as seen from the front (-z): the sprite faces a camera looking along +z.
  quad_.SetIndices({0, 1, 2, 0, 2, 3});
  quad_.RecalculateBounds();
  return quad_;
}

}  // namespace platform
