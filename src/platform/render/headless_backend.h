#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/render/render_backend.h"
#include "platform/render/uv_space_paint.h"

namespace platform {

// Draws no picture: meshes, textures and materials keep their data on the CPU as always, render
// textures exist (clears, whole-texture copies and read-backs work on their pixels), the screen
// has no pixels to read, and draw calls are counted. Of drawing into a render texture only the
// paint pass (uv_space_paint.h) changes its pixels, drawn on the processor, so that the paint
// of a run without a screen is there to be saved; every other draw changes nothing.
class HeadlessBackend : public RenderBackend {
 public:
  ~HeadlessBackend() override;

  bool drawsPixels() const override { return false; }
  const char* deviceTypeName() const override { return "Null"; }
  void BeginFrame(int screenWidth, int screenHeight) override;
  void EndFrame() override {}
  int screenWidth() const override { return width_; }
  int screenHeight() const override { return height_; }
  void SetTarget(const RenderTarget& target) override;
  void SetViewport(int x, int y, int width, int height) override;
  void Clear(bool color, bool depth, Color value) override;
  void SetGlobals(const DrawGlobals&) override {}
  int RendererPassCount(const std::string&) const override { return 1; }
  void DrawMesh(const Mesh& mesh, const glm::mat4& model, const Material& material, int pass,
                bool lod) override;
  void DrawUi(const UiDrawList& list) override;
  void Blit(const Texture2D* source2d, RenderTexture* sourceRt,
            const RenderTarget& destination) override;
  void CopyRect(RenderTexture& source, RenderTexture& destination, int x, int y, int width,
                int height) override;
  bool ReadPixels(int x, int y, Texture2D& out) override;
  bool CreateRenderTexture(RenderTexture& texture) override;
  void ReleaseRenderTexture(RenderTexture& texture) override;
  void ForgetTexture(const Texture2D&) override {}
  void ForgetMesh(const Mesh&) override {}

  // What the frames asked for, for tests.
  int64_t meshDraws = 0;
  int64_t uiDraws = 0;
  int64_t frames = 0;

 private:
  // A render texture's pixels. A clear only notes its colour: the bytes are made when a copy
  // or a read needs them, so textures that are only ever cleared cost nothing per frame.
  struct Pixels {
    int width, height, faces;
    std::optional<std::array<uint8_t, 4>> uniform = std::array<uint8_t, 4>{};
    std::vector<uint8_t> rgba;  // empty while uniform

    std::vector<uint8_t>& Bytes();
  };
  Pixels* Current();
  // The pixels a material's texture property reads; `fallback` when it holds none here.
  TexelImage Image(const Material& material, int property, const TexelImage& fallback);
  // The pixels of `texture` when this backend holds it.
  Pixels* Find(const RenderTexture& texture);

  int width_ = 0, height_ = 0;
  RenderTarget target_;
  // The current target's drawing rectangle (x, y, width, height), the whole of it by default.
  std::array<int, 4> viewport_{};
  std::unordered_map<uint32_t, Pixels> textures_;
  std::unordered_map<uint32_t, RenderTexture*> owners_;
  uint32_t nextId_ = 1;
};

}  // namespace platform
