#pragma once

#include <memory>
#include <vector>

#include "platform/gl/gl_shaders.h"
#include "platform/render/render_backend.h"

namespace platform::gl {

struct GlBackendOptions {
  // The screen is a framebuffer of the backend's own, sized at each BeginFrame (off-screen
  // runs on an EGL surfaceless context); otherwise it is the context's default framebuffer.
  bool offscreenScreen = false;
  // Shaders of the game's own besides the built-in ones; one named as a built-in one takes its
  // place on this backend.
  std::vector<ShaderSource> shaders = {};
};

// The OpenGL 3.3 core backend on the context current on this thread (made by the window or
// by EglContext). Null, with an error in the log, when the context is unusable.
std::unique_ptr<RenderBackend> CreateGlBackend(const GlBackendOptions& options = {});

}  // namespace platform::gl
