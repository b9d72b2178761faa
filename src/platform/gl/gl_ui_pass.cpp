/*
 * Draws a UiDrawList in screen pixels. Init links the program and records the vertex layout in a
 * vertex array; it must have succeeded before Draw is called. Draw streams vertices and batched
 * indices into the buffers, then makes one draw call per batched command. It ends with the scissor
 * test off and no vertex array bound, but the blend, depth and cull settings of ApplyUiState stay
 * in force.
 */
#include "platform/gl/gl_ui_pass.h"

#include "platform/gl/gl_api.h"

#include <cstddef>

#include "platform/gl/gl_programs.h"
#include "platform/gl/gl_state.h"
#include "platform/gl/gl_textures.h"
#include "platform/ui/ui_draw_list.h"

namespace platform::gl {

bool GlUiPass::Init() {
  program_ = LinkProgram(kUiVertex, kUiFragment, "ui");
  if (!program_) return false;
  screen_ = glGetUniformLocation(program_, "u_screen");
  texture_ = glGetUniformLocation(program_, "u_texture");
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ebo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // The vertex array remembers this binding, and each attribute pointer below remembers the
  // GL_ARRAY_BUFFER bound when it is set, so both buffers are bound first.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
  const GLsizei stride = sizeof(UiVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(UiVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(UiVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(UiVertex, color)));
  glBindVertexArray(0);
  return true;
}

GlUiPass::~GlUiPass() {
  if (program_) glDeleteProgram(program_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (ebo_) glDeleteBuffers(1, &ebo_);
}

void GlUiPass::Draw(const UiDrawList& list, int width, int height, GlTextures& textures) {
  if (list.commands.empty() || list.indices.empty()) return;
  glUseProgram(program_);
  ApplyUiState();
  // The shader divides by this size: at width 800, x 400 lands at 0, the middle. Y 0 is the bottom
  // edge, as it is for glScissor.
  glUniform2f(screen_, static_cast<float>(width), static_cast<float>(height));
  glUniform1i(texture_, 0);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(UiVertex)),
               list.vertices.data(), GL_STREAM_DRAW);
  // The batched commands' firstIndex counts into batches_.indices, so that array is uploaded
  // instead of list.indices.
  BatchUiCommands(list, batches_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(batches_.indices.size() * sizeof(uint32_t)),
               batches_.indices.data(), GL_STREAM_DRAW);
  glActiveTexture(GL_TEXTURE0);
  for (const UiDrawCommand& command : batches_.commands) {
    // A clip width of 0 or less means the command is not clipped.
    if (command.clipWidth > 0) {
      glEnable(GL_SCISSOR_TEST);
      // The origin is cut to whole pixels while the size is rounded: x 10.7 becomes 10, width 99.6
      // becomes 100.
      glScissor(static_cast<GLint>(command.clipX), static_cast<GLint>(command.clipY),
                static_cast<GLsizei>(command.clipWidth + 0.5f),
                static_cast<GLsizei>(command.clipHeight + 0.5f));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    if (command.texture)
      textures.Bind(*command.texture);
    else
      glBindTexture(GL_TEXTURE_2D, textures.white());
    // The last argument is an offset in bytes, at 4 per index: firstIndex 6 starts at byte 24.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(command.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<uintptr_t>(command.firstIndex) * 4));
  }
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
}

}  // namespace platform::gl
