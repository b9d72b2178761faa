/*
 * Keeps a GL texture for each CPU image that is bound, uploading pixels only when the image's
 * version differs from the one last uploaded. Bind claims a slot for the image, makes or refreshes
 * its GL texture and leaves it bound; Forget gives up both texture and slot. The one-texel
 * textures are made in the constructor, so a GL context must be current by then, and still be when
 * the destructor deletes them.
 */
#include "platform/gl/gl_textures.h"

#include "platform/gl/gl_api.h"

#include <type_traits>

#include "platform/gl/gl_texture_params.h"
#include "platform/render/render_backend.h"
#include "platform/render/texture2d.h"

namespace platform::gl {
namespace {

// Slots hold GL names as uint32_t and their addresses are passed to GL calls that expect GLuint
// pointers.
static_assert(std::is_same_v<GLuint, uint32_t>);

GLuint MakeSolidTexture(uint32_t rgba) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &rgba);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  return id;
}

}  // namespace

GlTextures::GlTextures(RenderBackend& device) : device_(device) {
  // Bytes in memory are r, g, b, a: as a little-endian word that is 0xaabbggrr.
  white_ = MakeSolidTexture(0xffffffffu);
  // Black is opaque: its bytes are 0, 0, 0, 255, while clear_ has alpha 0 as well.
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
}

GlTextures::~GlTextures() {
  slots_.ReleaseAll([](Slot& slot) { glDeleteTextures(1, &slot.name); });
  const GLuint solid[] = {white_, black_, clear_, blackCube_};
  glDeleteTextures(4, solid);
}

uint32_t GlTextures::Bind(const Texture2D& texture) {
  bool made = false;
  Slot* slot = slots_.Claim(texture, device_, made);
  // Without a slot the image is drawn as plain white, and its version is not marked as uploaded.
  if (!slot) {
    glBindTexture(GL_TEXTURE_2D, white_);
    return white_;
  }
  if (made) glGenTextures(1, &slot->name);
  glBindTexture(GL_TEXTURE_2D, slot->name);
  if (texture.backendVersion != texture.version()) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The same size overwrites the pixels in place; another size needs new storage. A new slot
    // starts at 0x0, so an image's first upload takes the allocating branch.
    if (slot->width == texture.width() && slot->height == texture.height()) {
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture.width(), texture.height(), GL_RGBA,
                      GL_UNSIGNED_BYTE, texture.rgba().data());
    } else {
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA,
                   GL_UNSIGNED_BYTE, texture.rgba().data());
      slot->width = texture.width();
      slot->height = texture.height();
    }
    // Recorded only after the upload, so the next Bind of an unchanged image skips straight to the
    // sampling settings.
    texture.backendVersion = texture.version();
  }
  // Filter and wrap are plain fields: apply them at every bind (cheap).
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GlFilter(texture.filter));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GlFilter(texture.filter));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GlWrap(texture.wrap));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GlWrap(texture.wrap));
  return slot->name;
}

uint32_t GlTextures::Find(uint32_t handle) {
  const Slot* slot = slots_.Get(handle);
  return slot ? slot->name : 0;
}

void GlTextures::Forget(const Texture2D& texture) {
  // An image that has no slot here is left alone, so this may be called for one that was never
  // bound.
  Slot* slot = slots_.Owned(texture);
  if (!slot) return;
  glDeleteTextures(1, &slot->name);
  slots_.Free(texture.backendId);
}

}  // namespace platform::gl
