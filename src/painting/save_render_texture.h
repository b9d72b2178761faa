#pragma once

#include <filesystem>
#include <memory>

#include "platform/render/render_texture.h"
#include "platform/scene/component.h"

namespace spindle {

// A developer's capture: each press of the space key renders the main camera into an
// off-screen texture of the screen's size (as it was when this component came up) and writes
// it as an opaque PNG to `path`, replacing what was there.
class SaveRenderTexture : public platform::Component {
 public:
  SaveRenderTexture() = default;
  // Owns a device texture: not copied with its object.
  SaveRenderTexture(const SaveRenderTexture&) = delete;

  // Where captures go; empty: "SavedScreen.png" in the data folder.
  std::filesystem::path path;

  // Renders and writes one capture; false, with an error in the log, when it cannot be made
  // or written (the next press tries again).
  bool SaveTexture();

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  std::shared_ptr<platform::RenderTexture> renderTexture_;
};

}  // namespace spindle
