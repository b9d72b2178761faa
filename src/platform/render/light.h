#pragma once

#include "platform/render/color.h"
#include "platform/render/renderer.h"
#include "platform/scene/component.h"

namespace platform {

// A light from infinitely far away, shining along its object's forward axis. Lit shaders use
// the first active one.
class DirectionalLight : public Component {
 public:
  DirectionalLight() = default;
  DirectionalLight(const DirectionalLight&) = default;
  Color color = Color::White();
  float intensity = 1;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace platform
