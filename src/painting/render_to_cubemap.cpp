/*
 * Keeps a cube texture of the object's surroundings up to date on its material. Start fills all
 * six faces, then LateUpdate refreshes those FaceMask picks for the frame. Both go through
 * UpdateCubemap, which builds the camera and texture on demand, so OnDisable can drop them.
 */
#include "painting/render_to_cubemap.h"

#include <cassert>

#include "platform/engine.h"
#include "platform/render/renderer.h"
#include "platform/scene/scene.h"

namespace spindle {

int RenderToCubemap::FaceMask(int64_t frame) const {
  // Bit i stands for face i, so 63 (binary 111111) is all six. In turn, frame 8 gives 8 % 6 = 2
  // and 1 << 2 = 4, the third face alone.
  return oneFacePerFrame ? 1 << static_cast<int>(frame % 6) : 63;
}

void RenderToCubemap::Start() {
  UpdateCubemap(63);
}

void RenderToCubemap::LateUpdate() {
  UpdateCubemap(FaceMask(engine().time().frameCount()));
}

void RenderToCubemap::UpdateCubemap(int faceMask) {
  if (!cam_) {
    platform::GameObject* object = gameObject().scene().CreateObject("CubemapCamera");
    object->transform().SetPosition(transform().position());
    auto* camera = object->AddComponent<platform::Camera>();
    camera->farClipPlane = 100;
    camera->SetEnabled(false);  // it renders only when asked
    cam_ = camera;
  }
  if (!renderTexture_) {
    renderTexture_ = std::make_shared<platform::RenderTexture>(cubemapSize, cubemapSize, 16);
    renderTexture_->dimension = platform::RenderTexture::Dimension::Cube;
    renderTexture_->name = "Cubemap";
    auto* renderer = gameObject().GetComponent<platform::Renderer>();
    assert(renderer && renderer->sharedMaterial &&
           "RenderToCubemap needs a renderer with a material");
    renderer->sharedMaterial->SetTexture("_Cube", renderTexture_);
  }
  // Set on every call, as this object may have moved since the camera was made.
  cam_->transform().SetPosition(transform().position());
  cam_->RenderToCubemap(*renderTexture_, faceMask);
}

void RenderToCubemap::OnDisable() {
  // Gone at once: the next update makes new ones and binds the new texture again.
  if (cam_) gameObject().scene().Destroy(&cam_->gameObject());
  cam_ = nullptr;
  if (renderTexture_) renderTexture_->Release();
  renderTexture_.reset();
}

}  // namespace spindle
