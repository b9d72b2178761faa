#pragma once

#include <cstdint>
#include <filesystem>
#include <glm/mat4x4.hpp>
#include <memory>
#include <vector>

#include "platform/render/color.h"
#include "platform/render/render_backend.h"

namespace platform {

class Mesh;
class Material;
class RenderTexture;
class Texture2D;

// Immediate drawing, copies and read-back on one engine's drawing backend, into its active
// target (a render texture, or the screen). The engine owns one; its render system installs
// the backend. With no backend installed every call is a no-op and the read-backs fail.
class Graphics {
 public:
  Graphics();
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;
  ~Graphics();

  RenderBackend* backend() const { return installed_; }
  // The render system installs its backend; null uninstalls (device copies are the backend's).
  void SetBackend(RenderBackend* backend);

  // Copies the whole of `source` into the whole of `destination` (null: the screen), scaled.
  // The active target is left as it was.
  void Blit(const Texture2D& source, RenderTexture* destination);
  void Blit(RenderTexture& source, RenderTexture* destination);
  // Copies the rectangle (x, y, width, height) of `source` to the same place in `destination`
  // (textures of the same size). The active target is left as it was.
  void CopyRect(RenderTexture& source, RenderTexture& destination, int x, int y, int width,
                int height);
  // Restricts drawing into the active target to a rectangle (pixels from the bottom-left),
  // until the target changes.
  void SetViewport(int x, int y, int width, int height);
  // Clears the active target.
  void ClearRenderTarget(bool clearDepth, bool clearColor, Color color);
  // Clears `texture` (creating it), leaving the active target as it was.
  void Clear(RenderTexture& texture, Color color);

  // The view and projection that immediate drawing uses (identity by default; the last
  // camera rendered leaves its own, with its light).
  void SetViewProjection(const glm::mat4& view, const glm::mat4& projection);
  void SetGlobals(const DrawGlobals& globals) { globals_ = globals; }
  // Draws `mesh` with pass `pass` of `material` into the active target now.
  void DrawMeshNow(const Mesh& mesh, const glm::mat4& objectToWorld, const Material& material,
                   int pass = 0);

  // The active target's pixels from (x, y) into `out` (as many as it holds).
  bool ReadPixels(int x, int y, Texture2D& out);
  // The pixels of a render texture (of one face of a cube one), or of the screen (null) after
  // the frame was drawn.
  std::shared_ptr<Texture2D> Capture(RenderTexture* source, int cubeFace = 0);

  // Makes the device texture of `texture` on this backend; true when it exists afterwards.
  bool Create(RenderTexture& texture);
  // Where drawing goes (no texture: the screen). Activating a texture creates it.
  RenderTarget activeTarget() const;
  RenderTexture* activeTexture() const { return activeTarget().texture; }
  void SetActiveTarget(const RenderTarget& target);
  void SetActive(RenderTexture* texture);

  // Engine side: the objects tell the backend that holds their device copy they are gone.
  static void ForgetTexture(const Texture2D& texture);
  static void ForgetMesh(const Mesh& mesh);
  static void ForgetRenderTexture(RenderTexture& texture);
  // A mesh the renderer rebuilds for every particle system it draws.
  Mesh& scratchMesh() { return *scratch_; }

 private:
  RenderBackend* installed_ = nullptr;
  DrawGlobals globals_;
  std::unique_ptr<Mesh> scratch_;
};

// Makes a render texture active for a scope and restores the previous one afterwards.
class ActiveRenderTextureScope {
 public:
  ActiveRenderTextureScope(Graphics& graphics, RenderTexture* texture)
      : graphics_(graphics), previous_(graphics.activeTexture()) {
    graphics_.SetActive(texture);
  }
  ~ActiveRenderTextureScope() { graphics_.SetActive(previous_); }
  ActiveRenderTextureScope(const ActiveRenderTextureScope&) = delete;
  ActiveRenderTextureScope& operator=(const ActiveRenderTextureScope&) = delete;

 private:
  Graphics& graphics_;
  RenderTexture* previous_;
};

// Writes `texture` as a PNG file (top row first); false, with an error in the log, on failure.
bool SavePng(const Texture2D& texture, const std::filesystem::path& path);
// The PNG bytes of `texture`.
std::vector<uint8_t> EncodePng(const Texture2D& texture);

}  // namespace platform
