#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/gl/gl_handle_pool.h"

namespace platform {
class Mesh;
class RenderBackend;
}

namespace platform::gl {

// The vertex and index buffers of meshes on the device, rewritten in place when a mesh's
// version changes: only the vertices and indices the mesh marked as changed, while the arrays
// fit the storage the buffers have.
class GlBuffers {
 public:
  // `device` is the backend these buffers belong to; meshes name it while they have a copy.
  explicit GlBuffers(RenderBackend& device) : device_(device) {}
  ~GlBuffers();
  GlBuffers(const GlBuffers&) = delete;
  GlBuffers& operator=(const GlBuffers&) = delete;

  // Uploads `mesh` when it is new or changed and leaves its vertex array bound with its
  // triangles, or its lighter set when `lod` and it has one. Returns the number of indices to
  // draw: 0 for a mesh that cannot be drawn.
  int Bind(const Mesh& mesh, bool lod = false);
  // The vertex array of a live handle; 0 (and an error in the log) for a stale one.
  uint32_t FindVertexArray(uint32_t handle);
  // Frees the device copy of `mesh` (it is going away).
  void Forget(const Mesh& mesh);

 private:
  struct Slot {
    const Mesh* owner = nullptr;  // reset on the owner when the backend goes first
    uint32_t vao = 0;
    std::array<uint32_t, 5> vbo{};  // position, normal, uv, uv2, colour
    std::array<size_t, 5> bytes{};  // storage of each buffer, at least its data's size
    uint32_t ebo = 0;
    size_t indexBytes = 0;  // storage, as above
    int indexCount = 0;
    uint32_t lodEbo = 0;  // the lighter triangles
    size_t lodBytes = 0;
    int lodCount = 0;
  };
  static void Delete(Slot& slot);

  RenderBackend& device_;
  GlHandlePool<Slot> slots_{"mesh"};
};

}  // namespace platform::gl
