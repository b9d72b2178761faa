#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <vector>

#include "platform/render/color.h"
#include "platform/render/texture2d.h"

namespace platform {

// The user interface of a frame as triangles in screen pixels (from the bottom-left), built by
// the widgets and drawn by the drawing backend over the 3D scene, in order.
struct UiVertex {
  glm::vec2 position;
  glm::vec2 uv;
  Color color;  // tint times the canvas-group alpha, not premultiplied
};

struct UiDrawCommand {
  std::shared_ptr<Texture2D> texture;  // null draws plain colour
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
  // Pixels outside this rectangle are not drawn (scroll views); width 0 means no clipping.
  float clipX = 0, clipY = 0, clipWidth = 0, clipHeight = 0;
};

struct UiDrawList {
  std::vector<UiVertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<UiDrawCommand> commands;
  void Clear() {
    vertices.clear();
    indices.clear();
    commands.clear();
  }
};

}  // namespace platform
