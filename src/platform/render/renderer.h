#pragma once

#include <cstdint>
#include <memory>

#include "platform/render/material.h"
#include "platform/scene/component.h"

namespace platform {

// Base of the components a camera draws (mesh and sprite renderers). Renderers are drawn in
// ascending `sortingOrder`; equal orders keep the order in which the renderers were first
// enabled in their scene.
// A renderer is drawn while it is enabled on an active object: OnEnable and OnDisable keep the
// scene's list, so a subclass that overrides them calls these first.
class Renderer : public Component {
 public:
  Renderer();
  Renderer(const Renderer& other);

  // Shared with other renderers: changing it changes all of them.
  std::shared_ptr<Material> sharedMaterial;
  int sortingOrder = 0;

  // Tie-breaker for equal sorting orders: increases with every renderer of the scene enabled
  // for the first time (0 before).
  uint64_t serial() const { return serial_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  uint64_t serial_ = 0;
};

}  // namespace platform
