#include <gtest/gtest.h>

#include <optional>

#include "gl/gl_test_support.h"
#include "platform/gl/gl_buffers.h"
#include "platform/gl/gl_render_targets.h"
#include "platform/gl/gl_textures.h"
#include "platform/log/log.h"
#include "platform/render/primitives.h"
#include "platform/render/render_texture.h"

namespace {

using platform::Color;
using platform::Graphics;
using platform::Log;
using platform::RenderTexture;
using platform::Texture2D;
using testing_support::Rgba;
using testing_support::TexelAt;

class GlHandleTest : public testing_support::GlTest {
 protected:
  // The slot a handle points at (its low half), to show that a slot was reused.
  static uint32_t SlotOf(uint32_t handle) { return handle & 0xffff; }

  static void ExpectStaleReported() {
    EXPECT_TRUE(Log::Contains(Log::Level::Error, "stale")) << "no error in the log";
    Log::ClearRecent();
  }

  // The colour of a render texture's first texel.
  Rgba FirstTexel(RenderTexture& target) {
    auto pixels = engine->graphics().Capture(&target);
    return pixels ? TexelAt(*pixels, 0, 0) : Rgba{-1, -1, -1, -1};
  }
};

// A texture destroyed and a new one made in its slot (at the same address, too): the old
// handle finds nothing, and a texture that still carries it draws its own pixels.
TEST_F(GlHandleTest, StaleTextureHandleNeverReachesTheTextureMadeInItsSlot) {
  platform::gl::GlTextures textures(*engine->graphics().backend());
  std::optional<Texture2D> image;
  image.emplace(2, 2, Color{1, 0, 0, 1});
  textures.Bind(*image);
  const uint32_t old = image->backendId;
  textures.Forget(*image);
  image->backend = nullptr;
  image->backendId = 0;  // as the engine does once the device copy is gone
  image.reset();
  image.emplace(2, 2, Color{0, 1, 0, 1});
  const uint32_t greenName = textures.Bind(*image);
  ASSERT_EQ(SlotOf(image->backendId), SlotOf(old));
  EXPECT_NE(image->backendId, old);

  Log::ClearRecent();
  EXPECT_EQ(textures.Find(old), 0u);
  ExpectStaleReported();
  EXPECT_EQ(textures.Find(image->backendId), greenName);
  textures.Forget(*image);
  image->backend = nullptr;
  image->backendId = 0;

  // Through the installed backend: a blue texture left holding the old handle gets a copy of
  // its own; the green one is untouched.
  platform::RenderBackend& backend = *engine->graphics().backend();
  auto green = std::make_shared<Texture2D>(2, 2, Color{0, 1, 0, 1});
  RenderTexture target(2, 2);
  ASSERT_TRUE(engine->graphics().Create(target));
  backend.Blit(green.get(), nullptr, {&target});
  const uint32_t oldOnBackend = green->backendId;
  green.reset();
  Texture2D red(2, 2, Color{1, 0, 0, 1});
  backend.Blit(&red, nullptr, {&target});
  ASSERT_EQ(SlotOf(red.backendId), SlotOf(oldOnBackend));
  Texture2D blue(2, 2, Color{0, 0, 1, 1});
  blue.backend = &backend;
  blue.backendId = oldOnBackend;
  Log::ClearRecent();
  backend.Blit(&blue, nullptr, {&target});
  ExpectStaleReported();
  EXPECT_EQ(FirstTexel(target), (Rgba{0, 0, 255, 255}));
  backend.Blit(&red, nullptr, {&target});
  EXPECT_EQ(FirstTexel(target), (Rgba{255, 0, 0, 255}));
}

TEST_F(GlHandleTest, StaleRenderTextureAndMeshHandlesFindNothing) {
  platform::gl::GlRenderTargets targets(false);
  RenderTexture first(4, 4), second(4, 4);
  ASSERT_TRUE(targets.Create(first));
  const uint32_t old = first.backendId;
  targets.Release(first);
  ASSERT_TRUE(targets.Create(second));
  ASSERT_EQ(SlotOf(second.backendId), SlotOf(old));
  Log::ClearRecent();
  EXPECT_EQ(targets.FindColorTexture(old), 0u);
  ExpectStaleReported();
  EXPECT_NE(targets.FindColorTexture(second.backendId), 0u);
  targets.Release(second);

  platform::gl::GlBuffers buffers(*engine->graphics().backend());
  auto quad = platform::MakeQuad();
  auto other = platform::MakeQuad();
  ASSERT_GT(buffers.Bind(*quad), 0);
  const uint32_t oldMesh = quad->backendId;
  buffers.Forget(*quad);
  quad->backend = nullptr;
  quad->backendId = 0;
  ASSERT_GT(buffers.Bind(*other), 0);
  ASSERT_EQ(SlotOf(other->backendId), SlotOf(oldMesh));
  Log::ClearRecent();
  EXPECT_EQ(buffers.FindVertexArray(oldMesh), 0u);
  ExpectStaleReported();
  EXPECT_NE(buffers.FindVertexArray(other->backendId), 0u);
  buffers.Forget(*other);
  other->backend = nullptr;
  other->backendId = 0;
}

}  // namespace
