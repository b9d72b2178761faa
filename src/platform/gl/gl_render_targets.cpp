/*
 * Makes, finds and frees the GL objects behind render textures and the off-screen screen. Create
 * claims a pool slot and writes its handle to the texture's backendId; lookups by texture go
 * through Find, and Release deletes the objects and sets the handle back to 0. Create, Cleared and
 * Drawn keep the onlyClear flag that HoldsOnlyClear reports, so clears and draws into a render
 * texture must be reported here for its answer to hold. SizeScreen and Create change the
 * framebuffer and texture bindings, so the caller binds its own target afterwards.
 */
#include "platform/gl/gl_render_targets.h"

#include "platform/gl/gl_api.h"

#include <algorithm>
#include <vector>

#include "platform/gl/gl_texture_params.h"
#include "platform/log/log.h"
#include "platform/render/render_texture.h"

namespace platform::gl {

GlRenderTargets::~GlRenderTargets() {
  ReleaseAll();
  if (screenColor_) glDeleteTextures(1, &screenColor_);
  if (screenDepth_) glDeleteRenderbuffers(1, &screenDepth_);
  if (screenFbo_) glDeleteFramebuffers(1, &screenFbo_);
}

void GlRenderTargets::ReleaseAll() {
  // Gathered before anything is released, since Release frees slots and would change the pool
  // during the walk.
  std::vector<RenderTexture*> owners;
  slots_.ForEachLive([&](Slot& slot) { owners.push_back(slot.owner); });
  for (RenderTexture* owner : owners) {
    Release(*owner);
    owner->Release();  // marks it as not created; the next Create makes it anew
  }
}

// Leaves the deleted names in the slot, so both callers free the slot straight after. A flat
// texture uses only fbo[0]; the other five stay 0 and are skipped.
void GlRenderTargets::Delete(Slot& slot) {
  glDeleteTextures(1, &slot.texture);
  if (slot.depth) glDeleteRenderbuffers(1, &slot.depth);
  for (GLuint fbo : slot.fbo)
    if (fbo) glDeleteFramebuffers(1, &fbo);
}

// The GL names are made once and kept; a new size, say 800x600 to 1024x768, only replaces the
// storage behind them.
void GlRenderTargets::SizeScreen(int width, int height) {
  if (!offscreenScreen_ || (width == screenWidth_ && height == screenHeight_)) return;
  if (!screenFbo_) {
    glGenFramebuffers(1, &screenFbo_);
    glGenTextures(1, &screenColor_);
    glGenRenderbuffers(1, &screenDepth_);
  }
  screenWidth_ = width;
  screenHeight_ = height;
  glBindTexture(GL_TEXTURE_2D, screenColor_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // The default minifying filter expects mipmaps; with level 0 alone the texture would be
  // incomplete for sampling.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glBindRenderbuffer(GL_RENDERBUFFER, screenDepth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, screenFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, screenColor_, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, screenDepth_);
}

GlRenderTargets::Slot* GlRenderTargets::Find(const RenderTexture& texture) {
  return slots_.Owned(texture);
}

uint32_t GlRenderTargets::Framebuffer(const RenderTarget& target) {
  const Slot* slot = target.texture ? Find(*target.texture) : nullptr;
  if (!slot) return offscreenScreen_ ? screenFbo_ : 0;
  // A face out of range is clamped, so 7 draws into face 5; a flat texture ignores cubeFace.
  return slot->fbo[static_cast<size_t>(slot->cube ? std::clamp(target.cubeFace, 0, 5) : 0)];
}

// `cube` is written even when the texture has no slot, and is then false.
uint32_t GlRenderTargets::ColorTexture(const RenderTexture& texture, bool* cube) {
  const Slot* slot = Find(texture);
  if (cube) *cube = slot && slot->cube;
  return slot ? slot->texture : 0;
}

uint32_t GlRenderTargets::FindColorTexture(uint32_t handle) {
  const Slot* slot = slots_.Get(handle);
  return slot ? slot->texture : 0;
}

bool GlRenderTargets::Create(RenderTexture& texture) {
  const uint32_t handle = slots_.Allocate();
  Slot* slot = slots_.Get(handle);
  // No slot was to be had; nothing has been made on the device yet, so there is nothing to undo.
  if (!slot) return false;
  slot->owner = &texture;
  slot->cube = texture.dimension == RenderTexture::Dimension::Cube;
  const GLenum kind = slot->cube ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D;
  const int w = texture.width(), h = texture.height();
  glGenTextures(1, &slot->texture);
  glBindTexture(kind, slot->texture);
  if (slot->cube) {
    for (int face = 0; face < 6; ++face)
      glTexImage2D(static_cast<GLenum>(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face), 0, GL_RGBA8, w, h, 0,
                   GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  } else {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  }
  // Cube faces clamp whatever wrapMode says, so that filtering at a face's border does not read
  // from its opposite edge.
  const GLint wrap = slot->cube ? GL_CLAMP_TO_EDGE : GlWrap(texture.wrapMode);
  glTexParameteri(kind, GL_TEXTURE_MIN_FILTER, GlFilter(texture.filterMode));
  glTexParameteri(kind, GL_TEXTURE_MAG_FILTER, GlFilter(texture.filterMode));
  glTexParameteri(kind, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(kind, GL_TEXTURE_WRAP_T, wrap);
  if (slot->cube) glTexParameteri(kind, GL_TEXTURE_WRAP_R, wrap);
  if (texture.depth() > 0) {
    glGenRenderbuffers(1, &slot->depth);
    glBindRenderbuffer(GL_RENDERBUFFER, slot->depth);
    // Only a depth of exactly 16 gets 16 bits; any other positive value, 32 included, gets 24.
    glRenderbufferStorage(
        GL_RENDERBUFFER, texture.depth() == 16 ? GL_DEPTH_COMPONENT16 : GL_DEPTH_COMPONENT24, w, h);
  }
  const int faces = slot->cube ? 6 : 1;
  bool complete = true;
  for (int face = 0; face < faces; ++face) {
    GLuint& fbo = slot->fbo[static_cast<size_t>(face)];
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(
        GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
        slot->cube ? static_cast<GLenum>(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face) : GL_TEXTURE_2D,
        slot->texture, 0);
    if (slot->depth)
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, slot->depth);
    // One incomplete face makes the whole texture fail, and a later complete one cannot turn the
    // result back to true.
    complete = complete && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // A new texture starts transparent black.
    glViewport(0, 0, w, h);
    // glClear obeys the scissor test and the write masks, so whatever an earlier pass left must be
    // undone for the clear to reach every pixel.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | (slot->depth ? GL_DEPTH_BUFFER_BIT : 0));
  }
  if (!complete) {
    Log::Error("render texture {}x{} is not complete on this device", w, h);
    Delete(*slot);
    slots_.Free(handle);
    return false;
  }
  // Written only after every face proved complete, so a failed Create leaves the texture's handle
  // as it was.
  texture.backendId = handle;
  // A cube never counts as only clear: the flag speaks for the whole texture, while a clear
  // reaches one face at a time.
  slot->onlyClear = !slot->cube;
  return true;
}

// Clearing to any other colour drops the flag, and clearing to transparent black sets it again
// even after a draw. A target without a texture is the screen, which has no flag.
void GlRenderTargets::Cleared(const RenderTarget& target, Color color) {
  if (Slot* slot = target.texture ? Find(*target.texture) : nullptr)
    slot->onlyClear = !slot->cube && color == Color::Clear();
}

void GlRenderTargets::Drawn(const RenderTarget& target) {
  if (Slot* slot = target.texture ? Find(*target.texture) : nullptr) slot->onlyClear = false;
}

bool GlRenderTargets::HoldsOnlyClear(const RenderTexture& texture) {
  const Slot* slot = Find(texture);
  return slot && slot->onlyClear;
}

bool GlRenderTargets::Release(RenderTexture& texture) {
  Slot* slot = Find(texture);
  if (!slot) return false;
  // The slot holds the GL names, so they are deleted before it goes back to the pool.
  Delete(*slot);
  slots_.Free(texture.backendId);
  texture.backendId = 0;
  return true;
}

}  // namespace platform::gl
