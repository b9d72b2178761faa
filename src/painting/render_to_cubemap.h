#pragma once

#include <memory>

#include "platform/render/camera.h"
#include "platform/render/render_texture.h"
#include "platform/scene/component.h"

namespace spindle {

// A live reflection: renders the surroundings of its object into a cube texture, from a
// hidden camera at the object's position, and gives it to the object's own material as
// "_Cube". All six faces every frame, or one a frame in turn.
class RenderToCubemap : public platform::Component {
 public:
  // Edge of each face, in texels, read when the cube texture is made.
  int cubemapSize = 128;
  // Refresh one face per frame (+X, -X, +Y, -Y, +Z, -Z in turn) instead of all six.
  bool oneFacePerFrame = false;

  // The capture camera and the cube texture, once made (for tests and tools).
  platform::Camera* captureCamera() const { return cam_.get(); }
  const std::shared_ptr<platform::RenderTexture>& cubeTexture() const { return renderTexture_; }
  // The faces a frame refreshes: all six, or with oneFacePerFrame the frame's own.
  int FaceMask(int64_t frame) const;

 protected:
  void Start() override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  // Renders the faces of bit i of `faceMask`, making the camera and texture first if needed.
  void UpdateCubemap(int faceMask);

  platform::Ref<platform::Camera> cam_;
  std::shared_ptr<platform::RenderTexture> renderTexture_;
};

}  // namespace spindle
