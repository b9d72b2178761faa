#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <string>

#include "platform/render/color.h"

namespace platform {

class Mesh;
class Material;
class RenderTexture;
class Texture2D;
struct UiDrawList;

// Where drawing goes: the screen (no texture) or a render texture (a face of a cube one).
struct RenderTarget {
  RenderTexture* texture = nullptr;
  int cubeFace = 0;
  bool operator==(const RenderTarget&) const = default;
};

// Values every shader can read besides its material's properties; set per camera.
struct DrawGlobals {
  glm::mat4 view{1.0f};        // world to camera (camera looks down -z of this space)
  glm::mat4 projection{1.0f};  // camera to clip space, GL conventions
  glm::vec3 cameraPosition{0.0f};
  glm::vec3 lightDirection{0, 0, 1};  // the way the light travels, in world space
  Color lightColor = Color::Black();  // black when the scene has no light
  Color ambientColor{0.35f, 0.35f, 0.4f, 1};
  float time = 0;
};

// The device the renderer draws with: OpenGL, or a headless stand-in that keeps data and
// draws nothing. The render objects (meshes, textures, materials) stay backend-free; a
// backend keeps its device copies keyed by their backendId fields, and names itself in their
// backend fields until it forgets them or goes.
class RenderBackend {
 public:
  virtual ~RenderBackend() = default;

  // False for the headless stand-in.
  virtual bool drawsPixels() const = 0;
  // The name of the graphics interface, as a diagnostic label shows it ("OpenGLCore", "Null").
  virtual const char* deviceTypeName() const = 0;

  // The screen's size in pixels for the frame that starts.
  virtual void BeginFrame(int screenWidth, int screenHeight) = 0;
  // Hands the device what was drawn so far, so that it can start on it while the frame goes on
  // (a software rasteriser's threads shade the world while the interface is laid out).
  virtual void Submit() {}
  // Everything of the frame is submitted; the window presents it after this.
  virtual void EndFrame() = 0;
  // Waits until the device has finished all submitted work (for measurements).
  virtual void Finish() {}
  virtual int screenWidth() const = 0;
  virtual int screenHeight() const = 0;

  // Subsequent drawing goes to `target`, the whole of it.
  virtual void SetTarget(const RenderTarget& target) = 0;
  // Restricts drawing to a rectangle of the target (pixels from the bottom-left).
  virtual void SetViewport(int x, int y, int width, int height) = 0;
  virtual void Clear(bool color, bool depth, Color value) = 0;
  virtual void SetGlobals(const DrawGlobals& globals) = 0;

  // The passes of `shader` that renderers draw (a shader may have more for immediate use).
  virtual int RendererPassCount(const std::string& shader) const = 0;
  // `lod`: the mesh's lighter triangles, when it has them (camera passes).
  virtual void DrawMesh(const Mesh& mesh, const glm::mat4& model, const Material& material,
                        int pass, bool lod) = 0;
  // Draws the user interface over the current target, in pixels of that target.
  virtual void DrawUi(const UiDrawList& list) = 0;

  // Whole-texture copy into `destination`, scaled to its size.
  virtual void Blit(const Texture2D* source2d, RenderTexture* sourceRt,
                    const RenderTarget& destination) = 0;
  // Copies the rectangle (x, y, width, height) of `source` to the same place in
  // `destination`, a texture of the same size.
  virtual void CopyRect(RenderTexture& source, RenderTexture& destination, int x, int y, int width,
                        int height) = 0;
  // Reads the current target's pixels at (x, y) into `out` (its size); false when it can't.
  virtual bool ReadPixels(int x, int y, Texture2D& out) = 0;

  virtual bool CreateRenderTexture(RenderTexture& texture) = 0;
  virtual void ReleaseRenderTexture(RenderTexture& texture) = 0;
  // The CPU object is going away: free its device copy.
  virtual void ForgetTexture(const Texture2D& texture) = 0;
  virtual void ForgetMesh(const Mesh& mesh) = 0;
  // The same, chosen by the object's type, for code that keeps either.
  void Forget(const Texture2D& texture) { ForgetTexture(texture); }
  void Forget(const Mesh& mesh) { ForgetMesh(mesh); }

  // Where immediate drawing goes between camera renders (Graphics keeps it).
  RenderTarget activeTarget;
};

}  // namespace platform
