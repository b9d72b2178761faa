/*
 * Turns shader sources into linked programs with a table of their uniforms, cached by shader name.
 * Find is the way in: on a name's first use it looks up the source and has Build link each pass
 * and list what a draw must set. A pass with a clear sampler gets a second program, compiled with
 * an extra macro. A failure stays cached as an entry without passes, so later calls return null
 * without building or logging again.
 */
#include "platform/gl/gl_programs.h"

#include "platform/gl/gl_api.h"
#include "platform/gl/gl_textures.h"
#include "platform/log/log.h"
#include "platform/render/material.h"

namespace platform::gl {
namespace {

GLuint Compile(GLenum kind, const char* source, const std::string& what) {
  GLuint shader = glCreateShader(kind);
  const std::string text = ForThisGl(source);
  const char* head = text.c_str();
  glShaderSource(shader, 1, &head, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    Log::Error("shader {} does not compile: {}", what, log);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

bool EndsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() &&
         text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Also copes with a half-built pass: a variant that failed to link holds program 0, which
// glDeleteProgram ignores.
void DeletePrograms(const GlPass& pass) {
  if (pass.program) glDeleteProgram(pass.program);
  if (pass.whenClear) glDeleteProgram(pass.whenClear->program);
}

// `fragment` with `macro` defined after its version line.
std::string WithDefine(const std::string& fragment, const char* macro) {
  // GLSL wants #version ahead of everything but comments and blank space, so the define goes
  // second. For a source starting "#version 330 core", the newline is at 17 and the text is split
  // at 18.
  const size_t line = fragment.find('\n') + 1;
  return fragment.substr(0, line) + "#define " + macro + "\n" + fragment.substr(line);
}

EngineValue EngineUniform(const std::string& name) {
  static const std::unordered_map<std::string, EngineValue> names = {
      {"spindle_Model", EngineValue::Model},
      {"spindle_View", EngineValue::View},
      {"spindle_Projection", EngineValue::Projection},
      {"spindle_NormalMatrix", EngineValue::NormalMatrix},
      {"spindle_LightDir", EngineValue::LightDir},
      {"spindle_LightColor", EngineValue::LightColor},
      {"spindle_Ambient", EngineValue::Ambient},
      {"spindle_CameraPos", EngineValue::CameraPos},
      {"spindle_Time", EngineValue::Time}};
  auto it = names.find(name);
  return it == names.end() ? EngineValue::None : it->second;
}

}  // namespace

uint32_t LinkProgram(const char* vertex, const char* fragment, const std::string& what) {
  // Both stages are compiled before either is checked, so one run logs the errors of both.
  GLuint vs = Compile(GL_VERTEX_SHADER, vertex, what);
  GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, what);
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return 0;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // Still attached, the shaders are only marked for deletion here and go when the program does.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    Log::Error("shader {} does not link: {}", what, log);
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

GlPrograms::~GlPrograms() {
  for (auto& [name, program] : programs_)
    for (const GlPass& pass : program.passes) DeletePrograms(pass);
}

bool GlPrograms::Build(const ShaderPassSource& ps, const std::string& fragment,
                       const std::string& what, GlPass& pass) const {
  pass.state = ps;
  pass.program = LinkProgram(ps.vertex.c_str(), fragment.c_str(), what);
  if (!pass.program) return false;
  GLint count = 0;
  glGetProgramiv(pass.program, GL_ACTIVE_UNIFORMS, &count);
  // Texture units are handed out in the order the samplers are listed, 2D and cube alike: a 2D
  // sampler, a float and a cube sampler give units 0 and 1.
  int unit = 0;
  for (GLint i = 0; i < count; ++i) {
    char nameBuffer[256] = {};
    GLint size = 0;
    GLenum type = 0;
    glGetActiveUniform(pass.program, static_cast<GLuint>(i), sizeof nameBuffer, nullptr, &size,
                       &type, nameBuffer);
    const std::string uniformName = nameBuffer;
    GlUniform u;
    u.location = glGetUniformLocation(pass.program, nameBuffer);
    u.type = type;
    u.engine = EngineUniform(uniformName);
    u.property = u.engine == EngineValue::None ? Material::PropertyToID(uniformName) : 0;
    // What the name ends in picks the default: "TintColor" starts as all ones, "Scale" as all
    // zeros.
    u.defaultVector = EndsWith(uniformName, "Color") ? glm::vec4(1) : glm::vec4(0);
    if (type == GL_SAMPLER_2D || type == GL_SAMPLER_CUBE) {
      u.unit = unit++;
      auto d = ps.textureDefaults.find(uniformName);
      // A 2D sampler with no default, or one of an unknown kind, gets white; a cube sampler gets
      // the black cube whatever the source says.
      const std::string kind = d == ps.textureDefaults.end() ? "white" : d->second;
      if (type == GL_SAMPLER_CUBE)
        u.defaultTexture = textures_.blackCube();
      else
        u.defaultTexture = kind == "black"   ? textures_.black()
                           : kind == "clear" ? textures_.clear()
                                             : textures_.white();
    }
    // Active uniforms without a location, such as members of uniform blocks, cannot be set one by
    // one.
    if (u.location < 0) continue;
    // The index is the place this uniform is about to take in the list, so this has to stay after
    // the skip above and before the push below.
    if (type == GL_SAMPLER_2D && uniformName == ps.clearSampler)
      pass.clearSampler = static_cast<int>(pass.uniforms.size());
    pass.uniforms.push_back(u);
  }
  return true;
}

const GlProgram* GlPrograms::Find(const std::string& name) {
  auto it = programs_.find(name);
  if (it != programs_.end()) return it->second.passes.empty() ? nullptr : &it->second;
  // The entry is made before anything can fail, which is what makes an unknown name log its error
  // just once.
  GlProgram& program = programs_[name];
  const ShaderSource* source = FindShader(name, own_);
  if (!source) {
    Log::Error("no shader named \"{}\"; its objects are not drawn", name);
    return nullptr;
  }
  for (size_t p = 0; p < source->passes.size(); ++p) {
    const ShaderPassSource& ps = source->passes[p];
    const std::string what = name + " pass " + std::to_string(p);
    GlPass pass;
    bool built = Build(ps, ps.fragment, what, pass);
    if (built && pass.clearSampler >= 0) {
      // The variant is a whole pass of its own because the macro can change which uniforms are
      // active, and with them their locations and units.
      auto clear = std::make_shared<GlPass>();
      built = Build(ps, WithDefine(ps.fragment, "SPINDLE_SAMPLER_CLEAR"), what + " (clear)",
                    *clear);
      pass.whenClear = std::move(clear);
    }
    if (!built) {
      // One bad pass drops the whole shader. The current pass is not in the list yet, so its
      // programs are deleted separately, and emptying the list marks the failure for later calls.
      DeletePrograms(pass);
      for (const GlPass& made : program.passes) DeletePrograms(made);
      program.passes.clear();
      return nullptr;
    }
    if (ps.drawnByRenderers) ++program.rendererPasses;
    program.passes.push_back(std::move(pass));
  }
  return &program;
}

}  // namespace platform::gl
