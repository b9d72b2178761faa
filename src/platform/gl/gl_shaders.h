#pragma once

#include <string>
#include <unordered_map>
#include <vector>

namespace platform::gl {

// How a pass blends, tests depth and culls.
enum class Blend { Opaque, Alpha, Additive, Premultiplied };
enum class Cull { Back, Front, Off };

struct ShaderPassSource {
  std::string vertex;    // GLSL 330 core
  std::string fragment;  // GLSL 330 core
  Blend blend = Blend::Opaque;
  bool depthTest = true;
  bool depthWrite = true;
  Cull cull = Cull::Back;
  // Renderers draw this pass; passes for immediate drawing only say false.
  bool drawnByRenderers = true;
  // What an unset sampler reads: "white" (the default), "black" or "clear".
  std::unordered_map<std::string, std::string> textureDefaults;
  // A sampler whose texture often holds nothing but transparent black (paint not yet laid on):
  // the pass is built a second time with SPINDLE_SAMPLER_CLEAR defined, to draw in its place
  // while that holds, sparing a software rasteriser a texture read per pixel.
  std::string clearSampler;
};

struct ShaderSource {
  std::string name;
  std::vector<ShaderPassSource> passes;
};

// The engine's shaders, by name ("Spindle/Wood", "Spindle/UnlitColor", "Spindle/Sprite",
// "Spindle/Background", "Spindle/Particle", "Spindle/ParticleAdditive", "Spindle/Cube").
// Every vertex shader sees the same attributes (0 position, 1 normal, 2 uv, 3 uv2, 4 colour)
// and engine uniforms (spindle_Model, spindle_View, spindle_Projection, spindle_NormalMatrix,
// spindle_LightDir, spindle_LightColor, spindle_Ambient, spindle_CameraPos, spindle_Time);
// other uniforms are material properties of the same name.
const std::vector<ShaderSource>& BuiltinShaders();
// The shader named `name`: one of `own` (a backend's shaders besides the built-in ones, which
// take the place of a built-in one of the same name), else a built-in one; null for neither.
const ShaderSource* FindShader(const std::string& name, const std::vector<ShaderSource>& own);

// The user interface's shader: screen pixels, texture × vertex colour, alpha blended.
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace platform::gl
