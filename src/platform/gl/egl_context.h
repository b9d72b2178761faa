#pragma once

#include <memory>
#include <string>

namespace platform::gl {

// A GL 3.3 core context on Mesa's surfaceless EGL platform: no display and no window; draw
// into framebuffers. Current on the thread that made it.
class EglContext {
 public:
  // Null when EGL or the context cannot be created; `error` says why.
  static std::unique_ptr<EglContext> CreateSurfaceless(std::string* error = nullptr);
  EglContext(const EglContext&) = delete;
  EglContext& operator=(const EglContext&) = delete;
  ~EglContext();

  bool MakeCurrent();
  // The GL_RENDERER string, for logs.
  std::string renderer() const;

 private:
  EglContext() = default;
  void* display_ = nullptr;
  void* context_ = nullptr;
};

}  // namespace platform::gl
