/*
 * Saves redrawing a backdrop that stays the same by keeping a copy of its pixels. Cleared starts a
 * byte key with the clear colour, AddDraw appends each draw to it, and Replay compares it with the
 * key of the kept copy. On a match the copy is blitted to the screen; otherwise the caller draws,
 * and Keep may then take a new copy.
 */
#include "platform/gl/gl_backdrop.h"

#include "platform/gl/gl_api.h"

#include <algorithm>
#include <cstring>

namespace platform::gl {

namespace {

// Meshes this small (a quad, a strip of gradient bands) are compared whole to find out whether a
// backdrop draws what it drew last frame.
constexpr int kBackdropVertices = 64;

// The count goes ahead of the bytes so that neighbouring lists cannot run together: two entries
// then none gives a different key from none then two.
template <typename T>
void Append(std::vector<std::byte>& key, const std::vector<T>& values) {
  const auto* bytes = reinterpret_cast<const std::byte*>(values.data());
  const size_t count = values.size();
  const auto* size = reinterpret_cast<const std::byte*>(&count);
  key.insert(key.end(), size, size + sizeof count);
  key.insert(key.end(), bytes, bytes + values.size() * sizeof(T));
}

// Copies the colour of `from` into `to`, then binds `screen` again for what follows.
void Copy(GLuint from, GLuint to, GLuint screen, int width, int height) {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
  // The scissor test would clip the blit; it is left off afterwards.
  glDisable(GL_SCISSOR_TEST);
  glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, screen);
}

}  // namespace

bool GlBackdrop::Qualifies(const GlPass& pass, const Mesh& mesh) {
  // The copy holds colour only, so a pass that writes depth could not be restored from it.
  if (pass.state.blend != Blend::Opaque || pass.state.depthWrite) return false;
  if (mesh.vertexCount() > kBackdropVertices) return false;
  // The key records no texture contents, so a change in a sampled texture would go unnoticed.
  return std::none_of(pass.uniforms.begin(), pass.uniforms.end(), [](const GlUniform& u) {
    return u.type == GL_SAMPLER_2D || u.type == GL_SAMPLER_CUBE;
  });
}

void GlBackdrop::AddDraw(const GlPass& pass, const Mesh& mesh, bool lod) {
  const ShaderPassSource& state = pass.state;
  const int flags[] = {static_cast<int>(pass.program), state.depthTest ? 1 : 0,
                       static_cast<int>(state.cull), lod ? 1 : 0};
  const auto* bytes = reinterpret_cast<const std::byte*>(flags);
  key_.insert(key_.end(), bytes, bytes + sizeof flags);
  Append(key_, mesh.vertices());
  Append(key_, mesh.normals());
  Append(key_, mesh.uv());
  Append(key_, mesh.uv2());
  Append(key_, mesh.colors());
  Append(key_, mesh.indices());
  Append(key_, mesh.lodIndices());
}

GlBackdrop::~GlBackdrop() {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (texture_) glDeleteTextures(1, &texture_);
}

void GlBackdrop::Cleared(Color color) {
  armed_ = true;
  // Shrinking to the colour's size drops the draws recorded for the previous key.
  key_.resize(sizeof color);
  std::memcpy(key_.data(), &color, sizeof color);
}

bool GlBackdrop::Replay(uint32_t screen, int width, int height) {
  armed_ = false;
  if (fbo_ && width == width_ && height == height_ && key_ == keptKey_) {
    Copy(fbo_, screen, screen, width, height);
    return true;
  }
  // A copy is worth taking only once the same key misses twice running: an unchanged backdrop is
  // drawn in frame 1, drawn and copied in frame 2, and blitted from frame 3.
  keep_ = key_ == triedKey_;
  triedKey_ = key_;
  return false;
}

void GlBackdrop::Keep(uint32_t screen, int width, int height) {
  if (!keep_) return;
  keep_ = false;
  if (!fbo_) {
    glGenTextures(1, &texture_);
    glGenFramebuffers(1, &fbo_);
  }
  // Storage is made again only when the size changes, which includes the first copy.
  if (width != width_ || height != height_) {
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    width_ = width;
    height_ = height;
  }
  Copy(screen, fbo_, screen, width, height);
  keptKey_ = key_;
}

}  // namespace platform::gl
