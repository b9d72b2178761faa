/*
 * Converts geometry from canvas units to screen pixels and appends it to the draw list. Quads go
 * through AddTriangles, which asks CommandFor for a draw command and then adds vertices and
 * indices. The clip and scale held by the writer apply to each call.
 */
#include "platform/ui/ui_mesh_writer.h"

namespace platform {

// Must be called before the new indices are added, since the list's size becomes firstIndex. The
// returned reference holds until the next command is pushed.
UiDrawCommand& UiMeshWriter::CommandFor(const std::shared_ptr<Texture2D>& texture) {
  UiDrawCommand wanted;
  wanted.texture = texture;
  wanted.firstIndex = static_cast<uint32_t>(list_.indices.size());
  if (clip_) {
    wanted.clipX = clip_->min.x * scale_;
    wanted.clipY = clip_->min.y * scale_;
    wanted.clipWidth = clip_->size.x * scale_;
    wanted.clipHeight = clip_->size.y * scale_;
  }
  // Only the last command is considered, because joining an earlier one would change the drawing
  // order.
  if (!list_.commands.empty()) {
    UiDrawCommand& last = list_.commands.back();
    if (last.texture == wanted.texture && last.clipX == wanted.clipX &&
        last.clipY == wanted.clipY && last.clipWidth == wanted.clipWidth &&
        last.clipHeight == wanted.clipHeight &&
        last.firstIndex + last.indexCount == wanted.firstIndex)
      return last;
  }
  list_.commands.push_back(wanted);
  return list_.commands.back();
}

void UiMeshWriter::AddTriangles(const std::shared_ptr<Texture2D>& texture, const UiVertex* vertices,
                                size_t vertexCount, const uint32_t* indices, size_t indexCount) {
  if (indexCount == 0) return;
  // Everything is clipped away (and a clip of width 0 would read as "no clipping").
  if (clip_ && (clip_->size.x <= 0 || clip_->size.y <= 0)) return;
  UiDrawCommand& command = CommandFor(texture);
  // Vertices are shared by the whole list: with 8 already there, a quad's 0, 1, 2 become 8, 9, 10.
  const auto base = static_cast<uint32_t>(list_.vertices.size());
  for (size_t i = 0; i < vertexCount; ++i) {
    UiVertex v = vertices[i];
    v.position *= scale_;
    list_.vertices.push_back(v);
  }
  for (size_t i = 0; i < indexCount; ++i) list_.indices.push_back(base + indices[i]);
  command.indexCount += static_cast<uint32_t>(indexCount);
}

void UiMeshWriter::AddTriangles(const std::shared_ptr<Texture2D>& texture,
                                std::initializer_list<UiVertex> vertices,
                                std::initializer_list<uint32_t> indices) {
  AddTriangles(texture, vertices.begin(), vertices.size(), indices.begin(), indices.size());
}

void UiMeshWriter::AddQuad(const std::shared_ptr<Texture2D>& texture, const UiRect& r,
                           const UiRect& uv, Color color) {
  const glm::vec2 a = r.min, b = r.max();
  const glm::vec2 ua = uv.min, ub = uv.max();
  // Corners run counter-clockwise from the bottom left, with y up, and the quad is split along the
  // diagonal from a to b.
  AddTriangles(texture,
               {{a, ua, color},
                {{b.x, a.y}, {ub.x, ua.y}, color},
                {b, ub, color},
                {{a.x, b.y}, {ua.x, ub.y}, color}},
               {0, 1, 2, 0, 2, 3});
}

}  // namespace platform
