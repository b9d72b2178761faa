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

// Immediate drawing, copies and read-back on the current drawing backend, into the active
// render texture (RenderTexture::active, or the screen). With no backend installed every
// call is a no-op and the read-backs fail.
class Graphics {
 public:
  static RenderBackend* backend();
  // The render system installs its backend; null uninstalls (device copies are the backend's).
  static void SetBackend(RenderBackend* backend);

  // Copies the whole of `source` into the whole of `destination` (null: the screen), scaled.
  // The active target is left as it was.
  static void Blit(const Texture2D& source, RenderTexture* destination);
  static void Blit(RenderTexture& source, RenderTexture* destination);
  // Copies the rectangle (x, y, width, height) of `source` to the same place in `destination`
  // (textures of the same size). The active target is left as it was.
  static void CopyRect(RenderTexture& source, RenderTexture& destination, int x, int y, int width,
                       int height);
  // Restricts drawing into the active target to a rectangle (pixels from the bottom-left),
  // until the target changes.
  static void SetViewport(int x, int y, int width, int height);
  // Clears the active target.
  static void ClearRenderTarget(bool clearDepth, bool clearColor, Color color);
  // Clears `texture` (creating it), leaving the active target as it was.
  static void Clear(RenderTexture& texture, Color color);

  // The view and projection that immediate drawing uses (identity by default; the last
  // camera rendered leaves its own, with its light).
  static void SetViewProjection(const glm::mat4& view, const glm::mat4& projection);
  static void SetGlobals(const DrawGlobals& globals) { Globals() = globals; }
  // Draws `mesh` with pass `pass` of `material` into the active target now.
  static void DrawMeshNow(const Mesh& mesh, const glm::mat4& objectToWorld,
                          const Material& material, int pass = 0);

  // The active target's pixels from (x, y) into `out` (as many as it holds).
  static bool ReadPixels(int x, int y, Texture2D& out);
  // The pixels of a render texture (of one face of a cube one), or of the screen (null) after
  // the frame was drawn.
  static std::shared_ptr<Texture2D> Capture(RenderTexture* source, int cubeFace = 0);

  // Engine side: the objects tell the backend they are gone.
  static void ForgetTexture(const Texture2D& texture);
  static void ForgetMesh(const Mesh& mesh);
  static void ForgetRenderTexture(RenderTexture& texture);
  static RenderTarget activeTarget();
  static void SetActiveTarget(const RenderTarget& target);

 private:
  static DrawGlobals& Globals();
};

// Writes `texture` as a PNG file (top row first); false, with an error in the log, on failure.
bool SavePng(const Texture2D& texture, const std::filesystem::path& path);
// The PNG bytes of `texture`.
std::vector<uint8_t> EncodePng(const Texture2D& texture);

}  // namespace platform
