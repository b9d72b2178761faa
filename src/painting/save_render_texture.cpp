/*
 * Renders the main camera off-screen on a key press and writes the pixels to a PNG. Awake settles
 * the path and the texture's size, Update watches the key, and SaveTexture goes from render to
 * read-back to file, stopping with a logged error at the first step that fails. One texture serves
 * every capture until OnDestroy releases it.
 */
#include "painting/save_render_texture.h"

#include "platform/engine.h"
#include "platform/log/log.h"
#include "platform/render/camera.h"
#include "platform/render/graphics.h"
#include "platform/render/texture2d.h"

namespace spindle {

void SaveRenderTexture::Awake() {
  if (path.empty()) path = engine().application().persistentDataPath() / "SavedScreen.png";
  const platform::Screen& screen = engine().screen();
  renderTexture_ = std::make_shared<platform::RenderTexture>(screen.width, screen.height, 32);
  renderTexture_->name = "Capture";
}

void SaveRenderTexture::Update() {
  if (engine().input().GetKeyDown(platform::Key::Space)) SaveTexture();
}

bool SaveRenderTexture::SaveTexture() {
  platform::Camera* camera = platform::Camera::main(gameObject().scene());
  if (!camera || !engine().graphics().Create(*renderTexture_)) {
    platform::Log::Error("capture not saved: {}",
                         camera ? "no graphics device to render on" : "the scene has no camera");
    return false;
  }
  // Put back right after the render, so the camera's later frames go where they went before.
  const auto screenTarget = camera->targetTexture;
  camera->targetTexture = renderTexture_;
  camera->Render();
  camera->targetTexture = screenTarget;
  // The render texture stays the active target afterwards, as a capture tool may read on.
  engine().graphics().SetActive(renderTexture_.get());
  platform::Texture2D image(renderTexture_->width(), renderTexture_->height());
  // The call names no source: it reads the active target, so SetActive has to come first.
  if (!engine().graphics().ReadPixels(0, 0, image)) {
    platform::Log::Error("capture not saved: the render texture cannot be read");
    return false;
  }
  // A capture has no transparency: what the background left clear shows opaque.
  std::vector<uint8_t>& rgba = image.mutableRgba();
  // Four bytes a pixel, alpha last: bytes 3, 7, 11 and so on.
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  if (!platform::SavePng(image, path)) {
    platform::Log::Error("capture not saved to {}", path.string());
    return false;
  }
  platform::Log::Info("capture saved to {}", path.string());
  return true;
}

void SaveRenderTexture::OnDestroy() {
  if (renderTexture_) renderTexture_->Release();
}

}  // namespace spindle
