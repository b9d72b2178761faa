#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/engine.h"
#include "platform/render/render_backend.h"
#include "platform/ui/ui_draw_list.h"

namespace platform {

class Camera;

// Draws the scene at the end of every frame: each active camera in ascending depth (mesh and
// sprite renderers by sorting order, then particle systems), then the scene's widgets over
// the screen. Installs its backend as its engine's Graphics backend while it lives.
class RenderSystem : public EngineSystem {
 public:
  // Adds itself to `engine`; removes itself when destroyed.
  RenderSystem(Engine& engine, std::unique_ptr<RenderBackend> backend);
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;
  ~RenderSystem() override;

  // How the frame's user interface is built; empty draws the scene's widgets. Tests and tools
  // put their own here; the list comes to it empty.
  std::function<void(UiDrawList& list)> uiBuilder;

  RenderBackend& backend() { return *backend_; }
  // False leaves the frames undrawn (the screen keeps its last picture); the game runs on the
  // same, since nothing it decides depends on the drawing.
  bool drawing = true;
  void Draw() override;
  // The user interface drawn last frame.
  const UiDrawList& uiDrawList() const { return ui_; }
  int64_t framesDrawn() const { return framesDrawn_; }

  // Renders the scene of `camera` into `target` (by default the camera's own) now, with the
  // backend installed in the camera's engine; the active target is left as it was.
  static void RenderCamera(Camera& camera, std::optional<RenderTarget> target = {});

 private:
  Engine& engine_;
  std::unique_ptr<RenderBackend> backend_;
  UiDrawList ui_;
  int64_t framesDrawn_ = 0;
};

}  // namespace platform
