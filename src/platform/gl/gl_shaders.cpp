#include "platform/gl/gl_shaders.h"

#include "platform/gl/uv_space_shader.h"

namespace platform::gl {
namespace {

// The shared head of every vertex shader.
#define SPINDLE_VERTEX_HEAD                    \
  "#version 330 core\n"                        \
  "layout(location = 0) in vec3 a_position;\n" \
  "layout(location = 1) in vec3 a_normal;\n"   \
  "layout(location = 2) in vec2 a_uv;\n"       \
  "layout(location = 3) in vec2 a_uv2;\n"      \
  "layout(location = 4) in vec4 a_color;\n"    \
  "uniform mat4 spindle_Model;\n"              \
  "uniform mat4 spindle_View;\n"               \
  "uniform mat4 spindle_Projection;\n"         \
  "uniform mat3 spindle_NormalMatrix;\n"

const char* const kWoodVertex = SPINDLE_VERTEX_HEAD R"(
out vec3 v_worldPos;
out vec3 v_normal;
out vec2 v_uv;
out vec2 v_uv2;
void main() {
  vec4 world = spindle_Model * vec4(a_position, 1.0);
  v_worldPos = world.xyz;
  v_normal = spindle_NormalMatrix * a_normal;
  v_uv = a_uv;
  v_uv2 = a_uv2;
  gl_Position = spindle_Projection * spindle_View * world;
}
)";

// What the skin's lighting needs that is the same across a triangle, worked out per vertex: the
// way to the light, and the half-way vector between it and the eye, which moves so little over
// a triangle of the lathe that interpolating it moves a pixel by one level in 255 at most.
const char* const kLitWoodVertex = SPINDLE_VERTEX_HEAD R"(
uniform vec3 spindle_LightDir;
uniform vec3 spindle_CameraPos;
out vec3 v_normal;
out vec2 v_uv;
flat out vec3 v_toLight;
out vec3 v_halfway;
void main() {
  vec4 world = spindle_Model * vec4(a_position, 1.0);
  v_normal = spindle_NormalMatrix * a_normal;
  v_uv = a_uv;
  v_toLight = -normalize(spindle_LightDir);
  v_halfway = v_toLight + normalize(spindle_CameraPos - world.xyz);
  gl_Position = spindle_Projection * spindle_View * world;
}
)";

// The skin: its texture tinted by _Color, the paint laid over it by the paint's alpha, lit by
// the directional light (wrapped a little so the shaded side is not flat) with a soft sheen.
// The sheen's 24th power is taken by squaring: a software rasteriser's pow is dear per pixel.
// Until paint is laid on, the build with SPINDLE_SAMPLER_CLEAR draws the same without reading it.
const char* const kWoodFragment = R"(#version 330 core
in vec3 v_normal;
in vec2 v_uv;
flat in vec3 v_toLight;
in vec3 v_halfway;
uniform sampler2D _MainTex;
uniform sampler2D _PaintTex;
uniform vec4 _Color;
uniform vec4 spindle_LightColor;
uniform vec4 spindle_Ambient;
out vec4 fragColor;
void main() {
  vec4 skin = texture(_MainTex, v_uv) * _Color;
#ifdef SPINDLE_SAMPLER_CLEAR
  const vec4 paint = vec4(0.0);
#else
  vec4 paint = texture(_PaintTex, v_uv);
#endif
  vec3 albedo = mix(skin.rgb, paint.rgb, paint.a);
  vec3 n = normalize(v_normal);
  float diffuse = max(dot(n, v_toLight), 0.0);
  float s = max(dot(n, normalize(v_halfway)), 0.0);
  float s2 = s * s;
  float s4 = s2 * s2;
  float s8 = s4 * s4;
  float sheen = s8 * s8 * s8 * 0.18;
  vec3 lit = albedo * (spindle_Ambient.rgb + spindle_LightColor.rgb * diffuse) +
             spindle_LightColor.rgb * sheen * (1.0 - 0.6 * paint.a);
  fragColor = vec4(lit, skin.a);
}
)";

const char* const kPlainVertex = SPINDLE_VERTEX_HEAD R"(
out vec2 v_uv;
out vec4 v_color;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  gl_Position = spindle_Projection * spindle_View * spindle_Model * vec4(a_position, 1.0);
}
)";

const char* const kUnlitColorFragment = R"(#version 330 core
uniform vec4 _Color;
out vec4 fragColor;
void main() { fragColor = _Color; }
)";

const char* const kTexturedFragment = R"(#version 330 core
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D _MainTex;
uniform vec4 _Color;
out vec4 fragColor;
void main() { fragColor = texture(_MainTex, v_uv) * v_color * _Color; }
)";

// A vertical gradient over the quad's v: _DarkColor at the bottom, _LightColor at the top.
const char* const kBackgroundFragment = R"(#version 330 core
in vec2 v_uv;
uniform vec4 _LightColor;
uniform vec4 _DarkColor;
out vec4 fragColor;
void main() {
  float t = smoothstep(0.0, 1.0, clamp(v_uv.y, 0.0, 1.0));
  fragColor = vec4(mix(_DarkColor.rgb, _LightColor.rgb, t), 1.0);
}
)";

// A reflection: the cube map "_Cube" in the direction the eye's ray bounces off the surface.
const char* const kCubeFragment = R"(#version 330 core
in vec3 v_worldPos;
in vec3 v_normal;
uniform samplerCube _Cube;
uniform vec4 _Color;
uniform vec3 spindle_CameraPos;
out vec4 fragColor;
void main() {
  vec3 eye = normalize(v_worldPos - spindle_CameraPos);
  fragColor = texture(_Cube, reflect(eye, normalize(v_normal))) * _Color;
}
)";

ShaderPassSource MakePass(const char* vertex, const char* fragment, Blend blend = Blend::Opaque,
                          bool depthTest = true, bool depthWrite = true, Cull cull = Cull::Back) {
  ShaderPassSource pass;
  pass.vertex = vertex;
  pass.fragment = fragment;
  pass.blend = blend;
  pass.depthTest = depthTest;
  pass.depthWrite = depthWrite;
  pass.cull = cull;
  return pass;
}

std::vector<ShaderSource> MakeBuiltins() {
  std::vector<ShaderSource> shaders;
  ShaderPassSource wood = MakePass(kLitWoodVertex, kWoodFragment);
  wood.textureDefaults["_PaintTex"] = "clear";
  wood.clearSampler = "_PaintTex";
  shaders.push_back({"Spindle/Wood", {wood}});

  shaders.push_back({"Spindle/UnlitColor", {MakePass(kPlainVertex, kUnlitColorFragment)}});
  // One colour over everything drawn before it, whatever its depth (a target laid over the wood).
  shaders.push_back({"Spindle/UnlitColorOverlay",
                     {MakePass(kPlainVertex, kUnlitColorFragment, Blend::Alpha, false, false,
                               Cull::Off)}});

  ShaderPassSource sprite =
      MakePass(kPlainVertex, kTexturedFragment, Blend::Alpha, true, false, Cull::Off);
  shaders.push_back({"Spindle/Sprite", {sprite}});
  // A sprite over everything drawn before it, whatever its depth (guides laid over the wood).
  ShaderPassSource overlay =
      MakePass(kPlainVertex, kTexturedFragment, Blend::Alpha, false, false, Cull::Off);
  shaders.push_back({"Spindle/SpriteOverlay", {overlay}});
  ShaderPassSource unlitTexture = MakePass(kPlainVertex, kTexturedFragment);
  shaders.push_back({"Spindle/UnlitTexture", {unlitTexture}});

  // Behind everything: drawn first, never written to depth.
  ShaderPassSource background =
      MakePass(kPlainVertex, kBackgroundFragment, Blend::Opaque, false, false, Cull::Off);
  shaders.push_back({"Spindle/Background", {background}});

  ShaderPassSource particle =
      MakePass(kPlainVertex, kTexturedFragment, Blend::Alpha, true, false, Cull::Off);
  shaders.push_back({"Spindle/Particle", {particle}});
  ShaderPassSource additive = particle;
  additive.blend = Blend::Additive;
  shaders.push_back({"Spindle/ParticleAdditive", {additive}});

  ShaderPassSource cube = MakePass(kWoodVertex, kCubeFragment);
  cube.textureDefaults["_Cube"] = "black";
  shaders.push_back({"Spindle/Cube", {cube}});
  shaders.push_back(UvSpacePaintShader());
  return shaders;
}

}  // namespace

const std::vector<ShaderSource>& BuiltinShaders() {
  // Made once and never changed, so every backend of the process may read it.
  static const std::vector<ShaderSource> shaders = MakeBuiltins();
  return shaders;
}

const ShaderSource* FindShader(const std::string& name, const std::vector<ShaderSource>& own) {
  for (const std::vector<ShaderSource>* list : {&own, &BuiltinShaders()})
    for (const ShaderSource& s : *list)
      if (s.name == name) return &s;
  return nullptr;
}

const char* const kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_color;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  gl_Position = vec4(a_position / u_screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kUiFragment = R"(#version 330 core
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
out vec4 fragColor;
void main() { fragColor = texture(u_texture, v_uv) * v_color; }
)";

}  // namespace platform::gl
