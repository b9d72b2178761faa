/*
 * Creates an OpenGL context that needs no surface: it checks for the platform extension,
 * initialises the display, binds desktop OpenGL, creates the context and makes it current, giving
 * up at the first of these steps that fails. The finished object keeps the display and context
 * handles for later MakeCurrent calls and for its destructor.
 */
#include "platform/gl/egl_context.h"

#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include <cstring>

namespace platform::gl {
namespace {
void SetError(std::string* error, const std::string& text) {
  if (error) *error = text;
}
}  // namespace

std::unique_ptr<EglContext> EglContext::CreateSurfaceless(std::string* error) {
  const char* extensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
  // Queried without a display, EGL lists its client extensions, or returns null where it cannot;
  // null counts as unsupported.
  if (!extensions || !std::strstr(extensions, "EGL_MESA_platform_surfaceless")) {
    SetError(error, "EGL has no surfaceless platform (EGL_MESA_platform_surfaceless)");
    return nullptr;
  }
  EGLDisplay display =
      eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  EGLint major = 0, minor = 0;
  if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
    SetError(error, "cannot initialise the surfaceless EGL display");
    return nullptr;
  }
  // The bound API decides which kind of context eglCreateContext makes; EGL starts out with OpenGL
  // ES.
  if (!eglBindAPI(EGL_OPENGL_API)) {
    eglTerminate(display);
    SetError(error, "EGL cannot bind the OpenGL API");
    return nullptr;
  }
  const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE,
                                     EGL_OPENGL_BIT, EGL_NONE};
  EGLConfig config = nullptr;
  // Stays 0 when no config matches, and the context is then created with EGL_NO_CONFIG_KHR.
  EGLint count = 0;
  // Surfaceless needs no config; take one when there is one, for the driver's sake.
  eglChooseConfig(display, configAttributes, &config, 1, &count);
  const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION,
                                      3,
                                      EGL_CONTEXT_MINOR_VERSION,
                                      3,
                                      EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                      EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                      EGL_NONE};
  EGLContext context = eglCreateContext(display, count > 0 ? config : EGL_NO_CONFIG_KHR,
                                        EGL_NO_CONTEXT, contextAttributes);
  if (context == EGL_NO_CONTEXT) {
    eglTerminate(display);
    SetError(error, "cannot create a GL 3.3 core context on EGL");
    return nullptr;
  }
  std::unique_ptr<EglContext> result(new EglContext());
  result->display_ = display;
  result->context_ = context;
  // The object already owns the context, so returning null here destroys it through the
  // destructor.
  if (!result->MakeCurrent()) {
    SetError(error, "cannot make the EGL context current without a surface");
    return nullptr;
  }
  return result;
}

EglContext::~EglContext() {
  if (!display_) return;
  // EGL puts off destroying a context while it is current, so it is released first. This releases
  // whichever context the calling thread has current.
  eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  // The display stays initialised: EGL shares it between every context of the process.
  if (context_) eglDestroyContext(display_, context_);
}

bool EglContext::MakeCurrent() {
  return eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_) == EGL_TRUE;
}

std::string EglContext::renderer() const {
  // GL returns null on failure, such as with no current context; a std::string must not be built
  // from that.
  const auto* text = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return text ? text : "";
}

}  // namespace platform::gl
