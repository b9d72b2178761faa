#pragma once

#include <glm/vec2.hpp>

namespace platform {

class Canvas;
class GameObject;
class Graphic;
class Scene;

// What lies under a screen point: the topmost raycast target of the topmost canvas.
struct UiHit {
  Graphic* graphic = nullptr;
  GameObject* object = nullptr;
  const Canvas* canvas = nullptr;
  explicit operator bool() const { return graphic != nullptr; }
};

// The hit test: the last graphic in drawing order (so the one drawn on top) that is a
// raycast target, active and enabled, under `screenPosition` (pixels from the bottom-left),
// inside every mask above it, and whose canvas groups all take touches.
UiHit RaycastUi(const Scene& scene, glm::vec2 screenPosition);

}  // namespace platform
