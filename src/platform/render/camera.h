#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>

#include "platform/render/color.h"
#include "platform/scene/component.h"

namespace platform {

class RenderTexture;
class Scene;

struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0, 0, 1};  // unit length
  glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// Looks along its object's forward axis (+z) with its up axis up, and renders the scene into
// the screen or a render texture. The engine's world is left-handed as seen through a camera
// (x right, y up, z into the screen). Camera space (worldToCameraMatrix) is the GL one: x
// right, y up, the camera looking down -z; projectionMatrix maps it to GL clip space.
// Screen positions are pixels from the bottom-left of the camera's target; a screen point's
// z is the distance in world units in front of the camera.
class Camera : public Component {
 public:
  enum class ClearFlags { SolidColor, Depth, Nothing };

  Camera() = default;
  Camera(const Camera&) = default;

  bool orthographic = false;
  float fieldOfView = 60;      // vertical, degrees (perspective)
  float orthographicSize = 5;  // half the view's height in world units (orthographic)
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  ClearFlags clearFlags = ClearFlags::SolidColor;
  Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
  // Cameras render in ascending depth; later ones draw over earlier ones.
  float depth = 0;
  // The scene's main camera (the one Camera::main finds first).
  bool isMainCamera = false;
  // Renders into this texture instead of the screen.
  std::shared_ptr<RenderTexture> targetTexture;

  // Width over height: the target's unless set explicitly.
  float aspect() const;
  void SetAspect(float aspect) { aspectOverride_ = aspect; }
  void ResetAspect() { aspectOverride_.reset(); }
  int pixelWidth() const;
  int pixelHeight() const;

  glm::mat4 projectionMatrix() const;
  glm::mat4 worldToCameraMatrix() const;
  glm::mat4 cameraToWorldMatrix() const;

  // (x, y) in pixels, z the distance in front of the camera -> a world point.
  glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;
  // A world point -> (x, y) in pixels and z the distance in front of the camera.
  glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
  glm::vec3 WorldToViewportPoint(glm::vec3 world) const;  // x, y in 0..1
  // The ray from the near plane through a pixel.
  Ray ScreenPointToRay(glm::vec2 screen) const;

  // Renders the scene from this camera into its target now (even when disabled).
  void Render();
  // Renders the faces of `cube` chosen by bit i of `faceMask` (+X, -X, +Y, -Y, +Z, -Z) from
  // this camera's position; false when the texture is not a cube or cannot be created.
  bool RenderToCubemap(RenderTexture& cube, int faceMask = 63);

  // The main camera of `scene`: the first active, enabled camera marked isMainCamera; failing the
  // enabled camera that renders to the screen with the lowest depth. Null when none.
  static Camera* main(const Scene& scene);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::optional<float> aspectOverride_;
};

}  // namespace platform
