#pragma once

#include <memory>

#include "platform/render/color.h"
#include "platform/render/mesh.h"
#include "platform/render/renderer.h"
#include "platform/render/texture2d.h"

namespace platform {

// Draws a sprite as a quad in its object's x-y plane: sprite pixels / pixelsPerUnit world
// units, placed by the sprite's pivot, tinted by `color`. The sprite's texture is bound as
// "_MainTex" over whatever the material holds; without a material the shared
// "Spindle/Sprite" material is used.
class SpriteRenderer : public Renderer {
 public:
  SpriteRenderer() = default;
  SpriteRenderer(const SpriteRenderer& other);

  std::shared_ptr<Sprite> sprite;
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;

  // The quad in the object's local space (rebuilt when the sprite or the settings change).
  const Mesh& quad() const;
  // The material drawn with: sharedMaterial, or the engine's default sprite material.
  const std::shared_ptr<Material>& materialToDraw() const;

 private:
  mutable Mesh quad_;
  mutable Sprite builtSprite_;
  mutable const Sprite* builtFrom_ = nullptr;
  mutable Color builtColor_ = Color::Clear();
  mutable bool builtFlipX_ = false, builtFlipY_ = false;
};

}  // namespace platform
