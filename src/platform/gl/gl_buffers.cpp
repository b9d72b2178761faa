/*
 * Mirrors meshes into OpenGL vertex arrays and buffers, one pool slot per mesh. Bind claims the
 * mesh's slot, compares the version last recorded on the mesh with its current one, and checks and
 * uploads the arrays when they differ. The version and the change marks live on the mesh, so an
 * upload settles them there too. Forget and the destructor free the device objects.
 */
#include "platform/gl/gl_buffers.h"

#include "platform/gl/gl_api.h"

#include <algorithm>

#include <glm/gtc/type_ptr.hpp>

#include "platform/log/log.h"
#include "platform/render/mesh.h"
#include "platform/render/render_backend.h"

namespace platform::gl {

GlBuffers::~GlBuffers() { slots_.ReleaseAll(&Delete); }

void GlBuffers::Delete(Slot& slot) {
  glDeleteVertexArrays(1, &slot.vao);
  glDeleteBuffers(5, slot.vbo.data());
  glDeleteBuffers(1, &slot.ebo);
  glDeleteBuffers(1, &slot.lodEbo);
}

int GlBuffers::Bind(const Mesh& mesh, bool lod) {
  bool fresh = false;
  Slot* slot = slots_.Claim(mesh, device_, fresh);
  if (!slot) return 0;
  if (fresh) {
    glGenVertexArrays(1, &slot->vao);
    glGenBuffers(5, slot->vbo.data());
    glGenBuffers(1, &slot->ebo);
    glGenBuffers(1, &slot->lodEbo);
  }
  glBindVertexArray(slot->vao);
  // The element buffer bound is part of the vertex array's state: the one this draw needs.
  auto elements = [&] {
    const bool lighter = lod && slot->lodCount > 0;
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, lighter ? slot->lodEbo : slot->ebo);
    return lighter ? slot->lodCount : slot->indexCount;
  };
  if (mesh.backendVersion == mesh.version()) return elements();
  // Recorded before the check below, so an invalid mesh logs its error once per version: the next
  // Bind finds the versions equal and returns the stored count of 0.
  mesh.backendVersion = mesh.version();
  if (!mesh.IsValid()) {
    Log::Error("mesh \"{}\" has arrays of different lengths or indices past its vertices",
               mesh.name);
    slot->indexCount = slot->lodCount = 0;
    return 0;
  }
  const GLenum usage = mesh.isDynamic() ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
  // Writes `bytes` of `data` into `buffer`, of which only the elements in `changed` are new when
  // the buffer already holds the mesh's last upload. A mesh rewritten often gets room to grow,
  // so that its next larger versions fit the same storage.
  auto upload = [&](GLenum target, uint32_t buffer, size_t& capacity, const void* data,
                    size_t bytes, size_t stride, Mesh::Range changed) {
    glBindBuffer(target, buffer);
    // A dynamic mesh of 100 positions fills 1200 bytes and gets 1800, room for 150 vertices. A
    // static one gets exactly its size, remade when that changes.
    if (bytes > capacity || (!mesh.isDynamic() && bytes != capacity)) {
      capacity = mesh.isDynamic() ? bytes + bytes / 2 : bytes;
      glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, usage);
      // New storage has undefined contents, so a partial write would leave the rest unset.
      changed = Mesh::Range::All();
    }
    // Ranges count elements and are clamped to the array before becoming bytes: 10 to 20 of
    // 12-byte positions is bytes 120 to 240, or 120 to 180 when the array has 15.
    const size_t begin = std::min(changed.begin, bytes / stride) * stride;
    const size_t end = std::min(changed.end, bytes / stride) * stride;
    if (end > begin)
      glBufferSubData(target, static_cast<GLintptr>(begin), static_cast<GLsizeiptr>(end - begin),
                      static_cast<const char*>(data) + begin);
  };
  const void* data[5] = {mesh.vertices().data(), mesh.normals().data(), mesh.uv().data(),
                         mesh.uv2().data(), mesh.colors().data()};
  const size_t strides[5] = {sizeof(glm::vec3), sizeof(glm::vec3), sizeof(glm::vec2),
                             sizeof(glm::vec2), sizeof(Color)};
  const size_t bytes[5] = {
      mesh.vertices().size() * strides[0], mesh.normals().size() * strides[1],
      mesh.uv().size() * strides[2], mesh.uv2().size() * strides[3],
      mesh.colors().size() * strides[4]};
  const GLint components[5] = {3, 3, 2, 2, 4};
  // What a vertex reads when its mesh has no such array.
  const glm::vec4 constants[5] = {
      {0, 0, 0, 1}, {0, 0, -1, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {1, 1, 1, 1}};
  for (GLuint a = 0; a < 5; ++a) {
    if (bytes[a] == 0) {
      slot->bytes[a] = 0;  // an array that comes back is uploaded whole
      glDisableVertexAttribArray(a);
      // This value is context state, not part of the vertex array. The early return above does not
      // set it again, so an attribute's constant has to be the same for all meshes.
      glVertexAttrib4fv(a, glm::value_ptr(constants[a]));
      continue;
    }
    upload(GL_ARRAY_BUFFER, slot->vbo[a], slot->bytes[a], data[a], bytes[a], strides[a],
           mesh.changedVertices());
    glEnableVertexAttribArray(a);
    // Captures the buffer bound to GL_ARRAY_BUFFER, which upload binds even when it has nothing to
    // write.
    glVertexAttribPointer(a, components[a], GL_FLOAT, GL_FALSE, 0, nullptr);
  }
  upload(GL_ELEMENT_ARRAY_BUFFER, slot->ebo, slot->indexBytes, mesh.indices().data(),
         mesh.indices().size() * sizeof(uint32_t), sizeof(uint32_t), mesh.changedIndices());
  if (fresh || mesh.lodChanged())
    upload(GL_ELEMENT_ARRAY_BUFFER, slot->lodEbo, slot->lodBytes, mesh.lodIndices().data(),
           mesh.lodIndices().size() * sizeof(uint32_t), sizeof(uint32_t), Mesh::Range::All());
  slot->lodCount = static_cast<int>(mesh.lodIndices().size());
  mesh.ForgetChanges();
  slot->indexCount = static_cast<int>(mesh.indices().size());
  // The uploads above changed the vertex array's element buffer, so the one to draw is bound last.
  return elements();
}

uint32_t GlBuffers::FindVertexArray(uint32_t handle) {
  const Slot* slot = slots_.Get(handle);
  return slot ? slot->vao : 0;
}

void GlBuffers::Forget(const Mesh& mesh) {
  Slot* slot = slots_.Owned(mesh);
  if (!slot) return;
  // Free blanks the slot, so the names in it have to be deleted first.
  Delete(*slot);
  slots_.Free(mesh.backendId);
}

}  // namespace platform::gl
