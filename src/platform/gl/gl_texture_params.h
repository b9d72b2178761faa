#pragma once

#include "platform/gl/gl_api.h"
#include "platform/render/texture2d.h"

namespace platform::gl {

// GL's names for a texture's sampling settings (for the .cpp files of this folder only).
inline GLint GlWrap(Texture2D::Wrap wrap) {
  return wrap == Texture2D::Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
}
inline GLint GlFilter(Texture2D::Filter filter) {
  return filter == Texture2D::Filter::Point ? GL_NEAREST : GL_LINEAR;
}

}  // namespace platform::gl
