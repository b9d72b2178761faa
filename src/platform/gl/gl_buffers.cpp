#include "platform/gl/gl_buffers.h"

#include "platform/gl/gl_api.h"

#include <glm/gtc/type_ptr.hpp>

#include "platform/log/log.h"
#include "platform/render/mesh.h"

namespace platform::gl {

GlBuffers::~GlBuffers() { slots_.ReleaseAll(&Delete); }

void GlBuffers::Delete(Slot& slot) {
  glDeleteVertexArrays(1, &slot.vao);
  glDeleteBuffers(5, slot.vbo.data());
  glDeleteBuffers(1, &slot.ebo);
}

int GlBuffers::Bind(const Mesh& mesh) {
  bool made = false;
  Slot* slot = slots_.Claim(mesh, made);
  if (!slot) return 0;
  if (made) {
    glGenVertexArrays(1, &slot->vao);
    glGenBuffers(5, slot->vbo.data());
    glGenBuffers(1, &slot->ebo);
  }
  glBindVertexArray(slot->vao);
  if (mesh.backendVersion == mesh.version()) return slot->indexCount;
  mesh.backendVersion = mesh.version();
  if (!mesh.IsValid()) {
    Log::Error("mesh \"{}\" has arrays of different lengths or indices past its vertices",
               mesh.name);
    slot->indexCount = 0;
    return 0;
  }
  const GLenum usage = mesh.isDynamic() ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
  const void* data[5] = {mesh.vertices().data(), mesh.normals().data(), mesh.uv().data(),
                         mesh.uv2().data(), mesh.colors().data()};
  const size_t bytes[5] = {
      mesh.vertices().size() * sizeof(glm::vec3), mesh.normals().size() * sizeof(glm::vec3),
      mesh.uv().size() * sizeof(glm::vec2), mesh.uv2().size() * sizeof(glm::vec2),
      mesh.colors().size() * sizeof(Color)};
  const GLint components[5] = {3, 3, 2, 2, 4};
  // What a vertex reads when its mesh has no such array.
  const glm::vec4 constants[5] = {
      {0, 0, 0, 1}, {0, 0, -1, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {1, 1, 1, 1}};
  for (GLuint a = 0; a < 5; ++a) {
    if (bytes[a] == 0) {
      glDisableVertexAttribArray(a);
      glVertexAttrib4fv(a, glm::value_ptr(constants[a]));
      continue;
    }
    glBindBuffer(GL_ARRAY_BUFFER, slot->vbo[a]);
    if (bytes[a] == slot->bytes[a]) {
      glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes[a]), data[a]);
    } else {
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes[a]), data[a], usage);
      slot->bytes[a] = bytes[a];
    }
    glEnableVertexAttribArray(a);
    glVertexAttribPointer(a, components[a], GL_FLOAT, GL_FALSE, 0, nullptr);
  }
  const size_t indexBytes = mesh.indices().size() * sizeof(uint32_t);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, slot->ebo);
  if (indexBytes == slot->indexBytes && indexBytes > 0) {
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(indexBytes),
                    mesh.indices().data());
  } else {
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexBytes),
                 mesh.indices().data(), usage);
    slot->indexBytes = indexBytes;
  }
  slot->indexCount = static_cast<int>(mesh.indices().size());
  return slot->indexCount;
}

uint32_t GlBuffers::FindVertexArray(uint32_t handle) {
  const Slot* slot = slots_.Get(handle);
  return slot ? slot->vao : 0;
}

void GlBuffers::Forget(const Mesh& mesh) {
  Slot* slot = slots_.Owned(mesh);
  if (!slot) return;
  Delete(*slot);
  slots_.Free(mesh.backendId);
}

}  // namespace platform::gl
