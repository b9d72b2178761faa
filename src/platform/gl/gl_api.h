#pragma once

// The GL entry points: GL 3.3 core through epoxy on the desktop, OpenGL ES 3.0 (WebGL 2) in
// the browser. The shaders are written once, for "#version 330 core", within GLSL ES 3.00.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

#include <string>

namespace platform::gl {

// A shader's source as this GL compiles it: in the browser its version line becomes GLSL ES
// 3.00's, with the precision ES asks of fragment shaders.
inline std::string ForThisGl(const char* source) {
#ifdef __EMSCRIPTEN__
  const std::string desktop = "#version 330 core\n";
  std::string text = source;
  if (text.rfind(desktop, 0) == 0)
    text.replace(0, desktop.size(), "#version 300 es\nprecision highp float;\n");
  return text;
#else
  return source;
#endif
}

}  // namespace platform::gl
