#pragma once

#include <initializer_list>
#include <memory>
#include <optional>

#include "platform/ui/ui_draw_list.h"
#include "platform/ui/ui_rect.h"

namespace platform {

// Appends widget geometry, given in canvas units, to a frame's draw list in screen pixels.
// Consecutive triangles with the same texture and clip rect share one draw command.
class UiMeshWriter {
 public:
  UiMeshWriter(UiDrawList& list, float scaleFactor) : list_(list), scale_(scaleFactor) {}

  float scaleFactor() const { return scale_; }
  // Clips what follows to `canvasClip`; nullopt draws unclipped.
  void SetClip(std::optional<UiRect> canvasClip) { clip_ = canvasClip; }
  const std::optional<UiRect>& clip() const { return clip_; }

  // A rectangle with the texture's `uv` rectangle stretched over it.
  void AddQuad(const std::shared_ptr<Texture2D>& texture, const UiRect& rect, const UiRect& uv,
               Color color);
  // Triangles over `vertices` (canvas units); indices count from the first of them.
  void AddTriangles(const std::shared_ptr<Texture2D>& texture,
                    std::initializer_list<UiVertex> vertices,
                    std::initializer_list<uint32_t> indices);
  void AddTriangles(const std::shared_ptr<Texture2D>& texture, const UiVertex* vertices,
                    size_t vertexCount, const uint32_t* indices, size_t indexCount);

 private:
  UiDrawCommand& CommandFor(const std::shared_ptr<Texture2D>& texture);

  UiDrawList& list_;
  float scale_;
  std::optional<UiRect> clip_;
};

}  // namespace platform
