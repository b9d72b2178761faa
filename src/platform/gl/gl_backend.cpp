#include "platform/gl/gl_backend.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/gl/gl_shaders.h"
#include "platform/log/log.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/render_texture.h"
#include "platform/render/texture2d.h"
#include "platform/ui/ui_draw_list.h"

namespace platform::gl {
namespace {

GLuint Compile(GLenum kind, const char* source, const std::string& what) {
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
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

GLuint Link(const char* vertex, const char* fragment, const std::string& what) {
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

bool EndsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() &&
         text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

enum class Engine {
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

Engine EngineUniform(const std::string& name) {
  static const std::unordered_map<std::string, Engine> names = {
      {"spindle_Model", Engine::Model},
      {"spindle_View", Engine::View},
      {"spindle_Projection", Engine::Projection},
      {"spindle_NormalMatrix", Engine::NormalMatrix},
      {"spindle_LightDir", Engine::LightDir},
      {"spindle_LightColor", Engine::LightColor},
      {"spindle_Ambient", Engine::Ambient},
      {"spindle_CameraPos", Engine::CameraPos},
      {"spindle_Time", Engine::Time}};
  auto it = names.find(name);
  return it == names.end() ? Engine::None : it->second;
}

// A uniform of a linked pass: an engine value or a material property, resolved once.
struct Uniform {
  GLint location;
  GLenum type;
  Engine engine;
  int property;           // material property id (when not an engine value)
  GLuint defaultTexture;  // for samplers
  glm::vec4 defaultVector;
  int unit;  // texture unit for samplers
};

struct Pass {
  GLuint program = 0;
  ShaderPassSource state;
  std::vector<Uniform> uniforms;
};

struct Program {
  std::vector<Pass> passes;
  int rendererPasses = 0;
};

struct TextureSlot {
  GLuint id = 0;
  const Texture2D* owner = nullptr;
  int width = 0, height = 0;
};

struct MeshSlot {
  const Mesh* owner = nullptr;
  GLuint vao = 0;
  std::array<GLuint, 5> vbo{};  // position, normal, uv, uv2, colour
  std::array<size_t, 5> bytes{};
  GLuint ebo = 0;
  size_t indexBytes = 0;
  GLsizei indexCount = 0;
};

struct TargetSlot {
  RenderTexture* owner = nullptr;
  GLuint texture = 0;
  GLuint depth = 0;
  std::array<GLuint, 6> fbo{};
  bool cube = false;
};

GLint GlWrap(Texture2D::Wrap wrap) {
  return wrap == Texture2D::Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
}
GLint GlFilter(Texture2D::Filter filter) {
  return filter == Texture2D::Filter::Point ? GL_NEAREST : GL_LINEAR;
}

class GlBackend : public RenderBackend {
 public:
  explicit GlBackend(const GlBackendOptions& options) : options_(options) {}
  ~GlBackend() override;
  bool Init();

  bool drawsPixels() const override { return true; }
  const char* deviceTypeName() const override { return "OpenGLCore"; }
  void BeginFrame(int screenWidth, int screenHeight) override;
  void EndFrame() override;
  void Finish() override { glFinish(); }
  int screenWidth() const override { return width_; }
  int screenHeight() const override { return height_; }
  void SetTarget(const RenderTarget& target) override;
  void SetViewport(int x, int y, int width, int height) override {
    glViewport(x, y, width, height);
  }
  void Clear(bool color, bool depth, Color value) override;
  void SetGlobals(const DrawGlobals& globals) override { globals_ = globals; }
  int RendererPassCount(const std::string& shader) const override;
  void DrawMesh(const Mesh& mesh, const glm::mat4& model, const Material& material,
                int pass) override;
  void DrawUi(const UiDrawList& list) override;
  void Blit(const Texture2D* source2d, RenderTexture* sourceRt,
            const RenderTarget& destination) override;
  bool ReadPixels(int x, int y, Texture2D& out) override;
  bool CreateRenderTexture(RenderTexture& texture) override;
  void ReleaseRenderTexture(RenderTexture& texture) override;
  void ForgetTexture(const Texture2D& texture) override;
  void ForgetMesh(const Mesh& mesh) override;

 private:
  Program* FindProgram(const std::string& name) const;
  GLuint Upload(const Texture2D& texture);
  MeshSlot* Upload(const Mesh& mesh);
  TargetSlot* Slot(const RenderTexture& texture);
  GLuint Framebuffer(const RenderTarget& target);
  void TargetSize(const RenderTarget& target, int& w, int& h);
  void ApplyState(const ShaderPassSource& state);
  GLuint MakeSolidTexture(uint32_t rgba);

  GlBackendOptions options_;
  int width_ = 0, height_ = 0;
  GLuint screenFbo_ = 0, screenColor_ = 0, screenDepth_ = 0;
  RenderTarget target_;
  DrawGlobals globals_;
  mutable std::unordered_map<std::string, Program> programs_;
  std::vector<TextureSlot> textures_;
  std::vector<MeshSlot> meshes_;
  std::vector<TargetSlot> targets_;
  GLuint white_ = 0, black_ = 0, clear_ = 0, blackCube_ = 0;
  GLuint uiProgram_ = 0, uiVao_ = 0, uiVbo_ = 0, uiEbo_ = 0;
  GLint uiScreen_ = -1, uiTexture_ = -1;
  GLuint readFbo_ = 0;
};

GLuint GlBackend::MakeSolidTexture(uint32_t rgba) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &rgba);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  return id;
}

bool GlBackend::Init() {
  if (epoxy_gl_version() < 33) {
    Log::Error("OpenGL 3.3 is needed; the context offers {}.{}", epoxy_gl_version() / 10,
               epoxy_gl_version() % 10);
    return false;
  }
  // Bytes in memory are r, g, b, a: as a little-endian word that is 0xaabbggrr.
  white_ = MakeSolidTexture(0xffffffffu);
  black_ = MakeSolidTexture(0xff000000u);
  clear_ = MakeSolidTexture(0x00000000u);
  glGenTextures(1, &blackCube_);
  glBindTexture(GL_TEXTURE_CUBE_MAP, blackCube_);
  const uint32_t blackPixel = 0xff000000u;
  for (int face = 0; face < 6; ++face)
    glTexImage2D(static_cast<GLenum>(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face), 0, GL_RGBA8, 1, 1, 0,
                 GL_RGBA, GL_UNSIGNED_BYTE, &blackPixel);
  glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

  uiProgram_ = Link(kUiVertex, kUiFragment, "ui");
  if (!uiProgram_) return false;
  uiScreen_ = glGetUniformLocation(uiProgram_, "u_screen");
  uiTexture_ = glGetUniformLocation(uiProgram_, "u_texture");
  glGenVertexArrays(1, &uiVao_);
  glGenBuffers(1, &uiVbo_);
  glGenBuffers(1, &uiEbo_);
  glBindVertexArray(uiVao_);
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiEbo_);
  const GLsizei stride = sizeof(UiVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(UiVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(UiVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(UiVertex, color)));
  glBindVertexArray(0);
  glGenFramebuffers(1, &readFbo_);
  glFrontFace(GL_CW);  // the engine's front faces wind clockwise on screen
  return true;
}

GlBackend::~GlBackend() {
  for (TextureSlot& t : textures_) {
    if (t.owner) t.owner->backendId = 0, t.owner->backendVersion = 0;
    if (t.id) glDeleteTextures(1, &t.id);
  }
  for (MeshSlot& m : meshes_) {
    if (m.owner) m.owner->backendId = 0, m.owner->backendVersion = 0;
    if (m.vao) glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(5, m.vbo.data());
    if (m.ebo) glDeleteBuffers(1, &m.ebo);
  }
  for (TargetSlot& t : targets_) {
    RenderTexture* owner = t.owner;
    if (!owner) continue;
    ReleaseRenderTexture(*owner);
    owner->Release();  // marks it as not created; the next Create makes it anew
  }
  for (auto& [name, program] : programs_)
    for (Pass& pass : program.passes)
      if (pass.program) glDeleteProgram(pass.program);
  const GLuint solid[] = {white_, black_, clear_, blackCube_, screenColor_};
  glDeleteTextures(5, solid);
  if (screenDepth_) glDeleteRenderbuffers(1, &screenDepth_);
  if (screenFbo_) glDeleteFramebuffers(1, &screenFbo_);
  if (readFbo_) glDeleteFramebuffers(1, &readFbo_);
  if (uiProgram_) glDeleteProgram(uiProgram_);
  glDeleteVertexArrays(1, &uiVao_);
  glDeleteBuffers(1, &uiVbo_);
  glDeleteBuffers(1, &uiEbo_);
}

void GlBackend::BeginFrame(int screenWidth, int screenHeight) {
  width_ = std::max(1, screenWidth);
  height_ = std::max(1, screenHeight);
  if (options_.offscreenScreen) {
    GLint w = 0, h = 0;
    if (screenColor_) {
      glBindTexture(GL_TEXTURE_2D, screenColor_);
      glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
      glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
    }
    if (w != width_ || h != height_) {
      if (!screenFbo_) {
        glGenFramebuffers(1, &screenFbo_);
        glGenTextures(1, &screenColor_);
        glGenRenderbuffers(1, &screenDepth_);
      }
      glBindTexture(GL_TEXTURE_2D, screenColor_);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   nullptr);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
      glBindRenderbuffer(GL_RENDERBUFFER, screenDepth_);
      glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width_, height_);
      glBindFramebuffer(GL_FRAMEBUFFER, screenFbo_);
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, screenColor_, 0);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, screenDepth_);
    }
  }
  SetTarget({});
}

void GlBackend::EndFrame() {
  glFlush();
}

TargetSlot* GlBackend::Slot(const RenderTexture& texture) {
  const uint32_t id = texture.backendId;
  if (id == 0 || id > targets_.size() || targets_[id - 1].owner != &texture) return nullptr;
  return &targets_[id - 1];
}

GLuint GlBackend::Framebuffer(const RenderTarget& target) {
  if (!target.texture) return options_.offscreenScreen ? screenFbo_ : 0;
  TargetSlot* slot = Slot(*target.texture);
  if (!slot) return options_.offscreenScreen ? screenFbo_ : 0;
  return slot->fbo[static_cast<size_t>(slot->cube ? std::clamp(target.cubeFace, 0, 5) : 0)];
}

void GlBackend::TargetSize(const RenderTarget& target, int& w, int& h) {
  if (target.texture) {
    w = target.texture->width();
    h = target.texture->height();
  } else {
    w = width_;
    h = height_;
  }
}

void GlBackend::SetTarget(const RenderTarget& target) {
  target_ = target;
  glBindFramebuffer(GL_FRAMEBUFFER, Framebuffer(target));
  int w = 0, h = 0;
  TargetSize(target, w, h);
  glViewport(0, 0, w, h);
}

void GlBackend::Clear(bool color, bool depth, Color value) {
  GLbitfield mask = 0;
  if (color) {
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(value.r, value.g, value.b, value.a);
    mask |= GL_COLOR_BUFFER_BIT;
  }
  if (depth) {
    glDepthMask(GL_TRUE);
    glClearDepth(1.0);
    mask |= GL_DEPTH_BUFFER_BIT;
  }
  glDisable(GL_SCISSOR_TEST);
  if (mask) glClear(mask);
}

Program* GlBackend::FindProgram(const std::string& name) const {
  auto it = programs_.find(name);
  if (it != programs_.end()) return it->second.passes.empty() ? nullptr : &it->second;
  Program& program = programs_[name];
  const ShaderSource* source = FindShader(name);
  if (!source) {
    Log::Error("no shader named \"{}\"; its objects are not drawn", name);
    return nullptr;
  }
  for (size_t p = 0; p < source->passes.size(); ++p) {
    const ShaderPassSource& ps = source->passes[p];
    const std::string what = name + " pass " + std::to_string(p);
    Pass pass;
    pass.state = ps;
    pass.program = Link(ps.vertex.c_str(), ps.fragment.c_str(), what);
    if (!pass.program) {
      program.passes.clear();
      return nullptr;
    }
    GLint count = 0;
    glGetProgramiv(pass.program, GL_ACTIVE_UNIFORMS, &count);
    int unit = 0;
    for (GLint i = 0; i < count; ++i) {
      char nameBuffer[256] = {};
      GLint size = 0;
      GLenum type = 0;
      glGetActiveUniform(pass.program, static_cast<GLuint>(i), sizeof nameBuffer, nullptr, &size,
                         &type, nameBuffer);
      const std::string uniformName = nameBuffer;
      Uniform u{};
      u.location = glGetUniformLocation(pass.program, nameBuffer);
      u.type = type;
      u.engine = EngineUniform(uniformName);
      u.property = u.engine == Engine::None ? Material::PropertyToID(uniformName) : 0;
      u.defaultVector = EndsWith(uniformName, "Color") ? glm::vec4(1) : glm::vec4(0);
      if (type == GL_SAMPLER_2D || type == GL_SAMPLER_CUBE) {
        u.unit = unit++;
        auto d = ps.textureDefaults.find(uniformName);
        const std::string kind = d == ps.textureDefaults.end() ? "white" : d->second;
        if (type == GL_SAMPLER_CUBE)
          u.defaultTexture = blackCube_;
        else
          u.defaultTexture = kind == "black" ? black_ : kind == "clear" ? clear_ : white_;
      }
      if (u.location >= 0) pass.uniforms.push_back(u);
    }
    if (ps.drawnByRenderers) ++program.rendererPasses;
    program.passes.push_back(std::move(pass));
  }
  return &program;
}

int GlBackend::RendererPassCount(const std::string& shader) const {
  const Program* program = FindProgram(shader);
  return program ? program->rendererPasses : 0;
}

GLuint GlBackend::Upload(const Texture2D& texture) {
  uint32_t id = texture.backendId;
  if (id == 0 || id > textures_.size() || textures_[id - 1].owner != &texture) {
    auto free = std::find_if(textures_.begin(), textures_.end(),
                             [](const TextureSlot& s) { return s.owner == nullptr; });
    if (free == textures_.end()) {
      textures_.emplace_back();
      free = textures_.end() - 1;
    }
    id = static_cast<uint32_t>(free - textures_.begin()) + 1;
    free->owner = &texture;
    if (!free->id) glGenTextures(1, &free->id);
    free->width = free->height = 0;
    texture.backendId = id;
    texture.backendVersion = 0;
  }
  TextureSlot& slot = textures_[id - 1];
  glBindTexture(GL_TEXTURE_2D, slot.id);
  if (texture.backendVersion != texture.version()) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (slot.width == texture.width() && slot.height == texture.height()) {
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture.width(), texture.height(), GL_RGBA,
                      GL_UNSIGNED_BYTE, texture.rgba().data());
    } else {
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA,
                   GL_UNSIGNED_BYTE, texture.rgba().data());
      slot.width = texture.width();
      slot.height = texture.height();
    }
    texture.backendVersion = texture.version();
  }
  // Filter and wrap are plain fields: apply them at every bind (cheap).
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GlFilter(texture.filter));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GlFilter(texture.filter));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GlWrap(texture.wrap));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GlWrap(texture.wrap));
  return slot.id;
}

void GlBackend::ForgetTexture(const Texture2D& texture) {
  const uint32_t id = texture.backendId;
  if (id == 0 || id > textures_.size() || textures_[id - 1].owner != &texture) return;
  TextureSlot& slot = textures_[id - 1];
  glDeleteTextures(1, &slot.id);
  slot = {};
}

MeshSlot* GlBackend::Upload(const Mesh& mesh) {
  uint32_t id = mesh.backendId;
  if (id == 0 || id > meshes_.size() || meshes_[id - 1].owner != &mesh) {
    auto free = std::find_if(meshes_.begin(), meshes_.end(),
                             [](const MeshSlot& s) { return s.owner == nullptr; });
    if (free == meshes_.end()) {
      meshes_.emplace_back();
      free = meshes_.end() - 1;
    }
    id = static_cast<uint32_t>(free - meshes_.begin()) + 1;
    *free = {};
    free->owner = &mesh;
    glGenVertexArrays(1, &free->vao);
    glGenBuffers(5, free->vbo.data());
    glGenBuffers(1, &free->ebo);
    mesh.backendId = id;
    mesh.backendVersion = 0;
  }
  MeshSlot& slot = meshes_[id - 1];
  glBindVertexArray(slot.vao);
  if (mesh.backendVersion == mesh.version()) return &slot;
  if (!mesh.IsValid()) {
    Log::Error("mesh \"{}\" has arrays of different lengths or indices past its vertices",
               mesh.name);
    slot.indexCount = 0;
    mesh.backendVersion = mesh.version();
    return &slot;
  }
  const GLenum usage = mesh.isDynamic() ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
  const void* data[5] = {mesh.vertices().data(), mesh.normals().data(), mesh.uv().data(),
                         mesh.uv2().data(), mesh.colors().data()};
  const size_t bytes[5] = {
      mesh.vertices().size() * sizeof(glm::vec3), mesh.normals().size() * sizeof(glm::vec3),
      mesh.uv().size() * sizeof(glm::vec2), mesh.uv2().size() * sizeof(glm::vec2),
      mesh.colors().size() * sizeof(Color)};
  const GLint components[5] = {3, 3, 2, 2, 4};
  // What a vertex reads when its mesh has no such array.
  const glm::vec4 constants[5] = {
      {0, 0, 0, 1}, {0, 0, -1, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {1, 1, 1, 1}};
  for (GLuint a = 0; a < 5; ++a) {
    if (bytes[a] == 0) {
      glDisableVertexAttribArray(a);
      glVertexAttrib4fv(a, glm::value_ptr(constants[a]));
      continue;
    }
    glBindBuffer(GL_ARRAY_BUFFER, slot.vbo[a]);
    if (bytes[a] == slot.bytes[a]) {
      glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes[a]), data[a]);
    } else {
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes[a]), data[a], usage);
      slot.bytes[a] = bytes[a];
    }
    glEnableVertexAttribArray(a);
    glVertexAttribPointer(a, components[a], GL_FLOAT, GL_FALSE, 0, nullptr);
  }
  const size_t indexBytes = mesh.indices().size() * sizeof(uint32_t);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, slot.ebo);
  if (indexBytes == slot.indexBytes && indexBytes > 0) {
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(indexBytes),
                    mesh.indices().data());
  } else {
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexBytes),
                 mesh.indices().data(), usage);
    slot.indexBytes = indexBytes;
  }
  slot.indexCount = static_cast<GLsizei>(mesh.indices().size());
  mesh.backendVersion = mesh.version();
  return &slot;
}

void GlBackend::ForgetMesh(const Mesh& mesh) {
  const uint32_t id = mesh.backendId;
  if (id == 0 || id > meshes_.size() || meshes_[id - 1].owner != &mesh) return;
  MeshSlot& slot = meshes_[id - 1];
  glDeleteVertexArrays(1, &slot.vao);
  glDeleteBuffers(5, slot.vbo.data());
  glDeleteBuffers(1, &slot.ebo);
  slot = {};
}

void GlBackend::ApplyState(const ShaderPassSource& state) {
  switch (state.blend) {
    case Blend::Opaque:
      glDisable(GL_BLEND);
      break;
    case Blend::Alpha:
      glEnable(GL_BLEND);
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      break;
    case Blend::Additive:
      glEnable(GL_BLEND);
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
      break;
    case Blend::Premultiplied:
      glEnable(GL_BLEND);
      glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      break;
  }
  if (state.depthTest) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
  } else {
    glDisable(GL_DEPTH_TEST);
  }
  glDepthMask(state.depthWrite ? GL_TRUE : GL_FALSE);
  if (state.cull == Cull::Off) {
    glDisable(GL_CULL_FACE);
  } else {
    glEnable(GL_CULL_FACE);
    glCullFace(state.cull == Cull::Back ? GL_BACK : GL_FRONT);
  }
  // A cube face is drawn upside down (cube maps read their faces top row first), which turns
  // the winding around.
  const bool flipped =
      target_.texture && target_.texture->dimension == RenderTexture::Dimension::Cube;
  glFrontFace(flipped ? GL_CCW : GL_CW);
  glDisable(GL_SCISSOR_TEST);
}

void GlBackend::DrawMesh(const Mesh& mesh, const glm::mat4& model, const Material& material,
                         int passIndex) {
  Program* program = FindProgram(material.shader());
  if (!program || passIndex < 0 || passIndex >= static_cast<int>(program->passes.size())) return;
  if (mesh.indices().empty()) return;
  const Pass& pass = program->passes[static_cast<size_t>(passIndex)];
  MeshSlot* slot = Upload(mesh);
  if (!slot || slot->indexCount == 0) return;
  glUseProgram(pass.program);
  ApplyState(pass.state);
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
  for (const Uniform& u : pass.uniforms) {
    switch (u.engine) {
      case Engine::Model:
        glUniformMatrix4fv(u.location, 1, GL_FALSE, glm::value_ptr(model));
        continue;
      case Engine::View:
        glUniformMatrix4fv(u.location, 1, GL_FALSE, glm::value_ptr(globals_.view));
        continue;
      case Engine::Projection:
        glUniformMatrix4fv(u.location, 1, GL_FALSE, glm::value_ptr(globals_.projection));
        continue;
      case Engine::NormalMatrix:
        glUniformMatrix3fv(u.location, 1, GL_FALSE, glm::value_ptr(normalMatrix));
        continue;
      case Engine::LightDir:
        glUniform3fv(u.location, 1, glm::value_ptr(globals_.lightDirection));
        continue;
      case Engine::LightColor:
        glUniform4f(u.location, globals_.lightColor.r, globals_.lightColor.g, globals_.lightColor.b,
                    globals_.lightColor.a);
        continue;
      case Engine::Ambient:
        glUniform4f(u.location, globals_.ambientColor.r, globals_.ambientColor.g,
                    globals_.ambientColor.b, globals_.ambientColor.a);
        continue;
      case Engine::CameraPos:
        glUniform3fv(u.location, 1, glm::value_ptr(globals_.cameraPosition));
        continue;
      case Engine::Time:
        glUniform1f(u.location, globals_.time);
        continue;
      case Engine::None:
        break;
    }
    switch (u.type) {
      case GL_SAMPLER_2D:
      case GL_SAMPLER_CUBE: {
        const GLenum kind = u.type == GL_SAMPLER_CUBE ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D;
        glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + u.unit));
        GLuint bound = u.defaultTexture;
        if (const MaterialTexture* t = material.GetTexture(u.property)) {
          if (const auto* image = std::get_if<std::shared_ptr<Texture2D>>(t)) {
            if (kind == GL_TEXTURE_2D) bound = Upload(**image);
          } else if (const auto* rt = std::get_if<std::shared_ptr<RenderTexture>>(t)) {
            RenderTexture& texture = **rt;
            const bool cube = texture.dimension == RenderTexture::Dimension::Cube;
            // Never read the texture being drawn into.
            if (cube == (kind == GL_TEXTURE_CUBE_MAP) && target_.texture != &texture &&
                texture.Create())
              if (TargetSlot* ts = Slot(texture)) bound = ts->texture;
          }
        }
        glBindTexture(kind, bound);
        glUniform1i(u.location, u.unit);
        break;
      }
      case GL_FLOAT_VEC4: {
        glm::vec4 v = u.defaultVector;
        if (material.HasColor(u.property)) {
          const Color c = material.GetColor(u.property);
          v = {c.r, c.g, c.b, c.a};
        } else if (material.HasVector(u.property)) {
          v = material.GetVector(u.property);
        }
        glUniform4fv(u.location, 1, glm::value_ptr(v));
        break;
      }
      case GL_FLOAT_VEC3:
        glUniform3fv(u.location, 1, glm::value_ptr(glm::vec3(material.GetVector(u.property))));
        break;
      case GL_FLOAT_VEC2:
        glUniform2fv(u.location, 1, glm::value_ptr(glm::vec2(material.GetVector(u.property))));
        break;
      case GL_FLOAT:
        glUniform1f(u.location, material.GetFloat(u.property));
        break;
      case GL_INT:
      case GL_BOOL:
        glUniform1i(u.location, static_cast<GLint>(material.GetFloat(u.property)));
        break;
      case GL_FLOAT_MAT4:
        glUniformMatrix4fv(u.location, 1, GL_FALSE, glm::value_ptr(material.GetMatrix(u.property)));
        break;
      default:
        break;
    }
  }
  glBindVertexArray(slot->vao);
  glDrawElements(GL_TRIANGLES, slot->indexCount, GL_UNSIGNED_INT, nullptr);
  glBindVertexArray(0);
  glActiveTexture(GL_TEXTURE0);
}

void GlBackend::DrawUi(const UiDrawList& list) {
  if (list.commands.empty() || list.indices.empty()) return;
  int w = 0, h = 0;
  TargetSize(target_, w, h);
  glUseProgram(uiProgram_);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUniform2f(uiScreen_, static_cast<float>(w), static_cast<float>(h));
  glUniform1i(uiTexture_, 0);
  glBindVertexArray(uiVao_);
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(UiVertex)),
               list.vertices.data(), GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiEbo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(list.indices.size() * sizeof(uint32_t)), list.indices.data(),
               GL_STREAM_DRAW);
  glActiveTexture(GL_TEXTURE0);
  for (const UiDrawCommand& command : list.commands) {
    if (command.indexCount == 0 ||
        static_cast<size_t>(command.firstIndex) + command.indexCount > list.indices.size())
      continue;
    if (command.clipWidth > 0) {
      glEnable(GL_SCISSOR_TEST);
      glScissor(static_cast<GLint>(command.clipX), static_cast<GLint>(command.clipY),
                static_cast<GLsizei>(command.clipWidth + 0.5f),
                static_cast<GLsizei>(command.clipHeight + 0.5f));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    glBindTexture(GL_TEXTURE_2D, command.texture ? Upload(*command.texture) : white_);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(command.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<uintptr_t>(command.firstIndex) * 4));
  }
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
}

void GlBackend::Blit(const Texture2D* source2d, RenderTexture* sourceRt,
                     const RenderTarget& destination) {
  int sw = 0, sh = 0;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, readFbo_);
  if (source2d) {
    const GLuint id = Upload(*source2d);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, id, 0);
    sw = source2d->width();
    sh = source2d->height();
  } else if (sourceRt) {
    TargetSlot* slot = Slot(*sourceRt);
    if (!slot || slot->cube) return;
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, slot->texture,
                           0);
    sw = sourceRt->width();
    sh = sourceRt->height();
  } else {
    return;
  }
  int dw = 0, dh = 0;
  TargetSize(destination, dw, dh);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, Framebuffer(destination));
  glDisable(GL_SCISSOR_TEST);
  glBlitFramebuffer(0, 0, sw, sh, 0, 0, dw, dh, GL_COLOR_BUFFER_BIT,
                    sw == dw && sh == dh ? GL_NEAREST : GL_LINEAR);
  glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, Framebuffer(target_));
}

bool GlBackend::ReadPixels(int x, int y, Texture2D& out) {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, Framebuffer(target_));
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, out.width(), out.height(), GL_RGBA, GL_UNSIGNED_BYTE,
               out.mutableRgba().data());
  glBindFramebuffer(GL_FRAMEBUFFER, Framebuffer(target_));
  return glGetError() == GL_NO_ERROR;
}

bool GlBackend::CreateRenderTexture(RenderTexture& texture) {
  auto free = std::find_if(targets_.begin(), targets_.end(),
                           [](const TargetSlot& s) { return s.owner == nullptr; });
  if (free == targets_.end()) {
    targets_.emplace_back();
    free = targets_.end() - 1;
  }
  TargetSlot& slot = *free;
  slot = {};
  slot.owner = &texture;
  slot.cube = texture.dimension == RenderTexture::Dimension::Cube;
  const GLenum kind = slot.cube ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D;
  const int w = texture.width(), h = texture.height();
  glGenTextures(1, &slot.texture);
  glBindTexture(kind, slot.texture);
  if (slot.cube) {
    for (int face = 0; face < 6; ++face)
      glTexImage2D(static_cast<GLenum>(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face), 0, GL_RGBA8, w, h, 0,
                   GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  } else {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  }
  const GLint wrap = slot.cube ? GL_CLAMP_TO_EDGE : GlWrap(texture.wrapMode);
  glTexParameteri(kind, GL_TEXTURE_MIN_FILTER, GlFilter(texture.filterMode));
  glTexParameteri(kind, GL_TEXTURE_MAG_FILTER, GlFilter(texture.filterMode));
  glTexParameteri(kind, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(kind, GL_TEXTURE_WRAP_T, wrap);
  if (slot.cube) glTexParameteri(kind, GL_TEXTURE_WRAP_R, wrap);
  if (texture.depth() > 0) {
    glGenRenderbuffers(1, &slot.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, slot.depth);
    glRenderbufferStorage(
        GL_RENDERBUFFER, texture.depth() == 16 ? GL_DEPTH_COMPONENT16 : GL_DEPTH_COMPONENT24, w, h);
  }
  const int faces = slot.cube ? 6 : 1;
  bool complete = true;
  for (int face = 0; face < faces; ++face) {
    GLuint& fbo = slot.fbo[static_cast<size_t>(face)];
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(
        GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
        slot.cube ? static_cast<GLenum>(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face) : GL_TEXTURE_2D,
        slot.texture, 0);
    if (slot.depth)
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, slot.depth);
    complete = complete && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // A new texture starts transparent black.
    glViewport(0, 0, w, h);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | (slot.depth ? GL_DEPTH_BUFFER_BIT : 0));
  }
  texture.backendId = static_cast<uint32_t>(free - targets_.begin()) + 1;
  SetTarget(target_);
  if (!complete) {
    Log::Error("render texture {}x{} is not complete on this device", w, h);
    ReleaseRenderTexture(texture);
    return false;
  }
  return true;
}

void GlBackend::ReleaseRenderTexture(RenderTexture& texture) {
  TargetSlot* slot = Slot(texture);
  if (!slot) return;
  const bool wasTarget = target_.texture == &texture;
  glDeleteTextures(1, &slot->texture);
  if (slot->depth) glDeleteRenderbuffers(1, &slot->depth);
  for (GLuint fbo : slot->fbo)
    if (fbo) glDeleteFramebuffers(1, &fbo);
  *slot = {};
  texture.backendId = 0;
  if (wasTarget) SetTarget({});
}

}  // namespace

std::unique_ptr<RenderBackend> CreateGlBackend(const GlBackendOptions& options) {
  auto backend = std::make_unique<GlBackend>(options);
  if (!backend->Init()) return nullptr;
  return backend;
}

}  // namespace platform::gl
