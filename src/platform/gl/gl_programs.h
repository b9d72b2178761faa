#pragma once

#include <cstdint>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/gl/gl_shaders.h"

namespace platform::gl {

class GlTextures;

// The values the engine gives every shader (the spindle_* uniforms).
enum class EngineValue {
  None,
  Model,
  View,
  Projection,
  NormalMatrix,
  LightDir,
  LightColor,
  Ambient,
  CameraPos,
  Time
};

// A uniform of a linked pass: an engine value or a material property, resolved once.
struct GlUniform {
  int32_t location = -1;
  uint32_t type = 0;  // GL's type enum
  EngineValue engine = EngineValue::None;
  int property = 0;             // material property id (when not an engine value)
  uint32_t defaultTexture = 0;  // for samplers
  glm::vec4 defaultVector{0};
  int unit = 0;  // texture unit for samplers
};

struct GlPass {
  uint32_t program = 0;
  ShaderPassSource state;
  std::vector<GlUniform> uniforms;
  // The pass built for its clear sampler reading only transparent black, and that sampler's
  // place in `uniforms`; null and -1 for a pass without one.
  std::shared_ptr<const GlPass> whenClear;
  int clearSampler = -1;
};

struct GlProgram {
  std::vector<GlPass> passes;
  int rendererPasses = 0;
};

// Compiles and links a vertex and a fragment shader; 0 (and the compiler's words in the log,
// naming `what`) when they do not build.
uint32_t LinkProgram(const char* vertex, const char* fragment, const std::string& what);

// The engine's shaders as linked programs, built the first time each is asked for.
class GlPrograms {
 public:
  // Unset samplers read the one-texel textures of `textures`, which outlives this; `own` are
  // the backend's shaders besides the built-in ones.
  GlPrograms(const GlTextures& textures, std::vector<ShaderSource> own)
      : textures_(textures), own_(std::move(own)) {}
  ~GlPrograms();
  GlPrograms(const GlPrograms&) = delete;
  GlPrograms& operator=(const GlPrograms&) = delete;

  // Null (with an error in the log, once) for a shader that is unknown or does not build.
  const GlProgram* Find(const std::string& name);

 private:
  // Links `source` with `fragment` for its fragment shader and resolves the uniforms; false
  // when it does not build.
  bool Build(const ShaderPassSource& source, const std::string& fragment, const std::string& what,
             GlPass& pass) const;

  const GlTextures& textures_;
  const std::vector<ShaderSource> own_;
  std::unordered_map<std::string, GlProgram> programs_;
};

}  // namespace platform::gl
