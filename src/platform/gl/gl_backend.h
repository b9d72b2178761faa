#pragma once

#include <memory>

#include "platform/render/render_backend.h"

namespace platform::gl {

struct GlBackendOptions {
  // The screen is a framebuffer of the backend's own, sized at each BeginFrame (off-screen
  // runs on an EGL surfaceless context); otherwise it is the context's default framebuffer.
  bool offscreenScreen = false;
};

// The OpenGL 3.3 core backend on the context current on this thread (made by the window or
// by EglContext). Null, with an error in the log, when the context is unusable.
std::unique_ptr<RenderBackend> CreateGlBackend(const GlBackendOptions& options = {});

}  // namespace platform::gl
