/*
 * Runs the render system on a backend that counts draws, and checks what reaches it and what the
 * processor-side copies of textures hold. The fixture hands the backend to the renderer and keeps
 * a plain pointer to it for the counters. Stepping frames drives the mesh, user interface and
 * particle tests, while the render texture test calls the engine's graphics directly and reads the
 * results back with Capture.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/render/camera.h"
#include "platform/render/graphics.h"
#include "platform/render/headless_backend.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/primitives.h"
#include "platform/render/render_system.h"
#include "platform/render/render_texture.h"
#include "platform/render/sprite_renderer.h"
#include "support/engine_test.h"

namespace {

using platform::Color;

class HeadlessRenderTest : public testing_support::EngineTest {
 protected:
  HeadlessRenderTest() {
    auto owned = std::make_unique<platform::HeadlessBackend>();
    // The pointer is taken before the move below, which leaves `owned` empty.
    backend = owned.get();
    renderer = std::make_unique<platform::RenderSystem>(*engine, std::move(owned));
    camera = scene().CreateObject("Camera")->AddComponent<platform::Camera>();
    camera->transform().SetPosition({0, 0, -10});
  }
  // The renderer was built on the engine held by the base class, so it goes first, while that
  // engine still exists. The backend goes with it.
  ~HeadlessRenderTest() override { renderer.reset(); }

  // Owned by `renderer`, so it is valid only as long as that is.
  platform::HeadlessBackend* backend;
  std::unique_ptr<platform::RenderSystem> renderer;
  platform::Camera* camera;
};

// Frames with no pixels leave the objects' data as it was, and still walk the renderers.
TEST_F(HeadlessRenderTest, KeepsMeshesAndTexturesAndDrawsNothing) {
  auto mesh = platform::MakeRevolution({{-1, 0.5f}, {0, 1}, {1, 0.4f}}, 12);
  // `auto` makes a copy, so the comparison after the frames is against the old values and not the
  // mesh with itself.
  const auto vertices = mesh->vertices();
  auto* piece = scene().CreateObject("Piece");
  piece->AddComponent<platform::MeshFilter>()->sharedMesh = mesh;
  piece->AddComponent<platform::MeshRenderer>()->sharedMaterial =
      std::make_shared<platform::Material>("Spindle/Wood");
  auto texture = std::make_shared<platform::Texture2D>(3, 2, Color{0.5f, 0, 1, 1});
  auto* sprite = scene().CreateObject("Sprite")->AddComponent<platform::SpriteRenderer>();
  sprite->sprite = platform::Sprite::Whole(texture);
  const auto pixels = texture->rgba();

  Frames(3);
  EXPECT_EQ(backend->frames, 3);
  EXPECT_EQ(backend->meshDraws, 6);  // the piece and the sprite, every frame
  EXPECT_EQ(mesh->vertices(), vertices);
  EXPECT_TRUE(mesh->IsValid());
  EXPECT_EQ(texture->rgba(), pixels);
  EXPECT_EQ(sprite->quad().vertexCount(), 4);

  // Disabled renderers and inactive objects are not drawn.
  sprite->SetEnabled(false);
  piece->SetActive(false);
  Frames(1);
  // Still the 6 of the first three frames: the fourth added none.
  EXPECT_EQ(backend->meshDraws, 6);
}

TEST_F(HeadlessRenderTest, RenderTexturesKeepTheirPixels) {
  platform::RenderTexture target(4, 4);
  // A render texture starts without storage; the first Blit into it creates it.
  EXPECT_FALSE(target.IsCreated());
  platform::Texture2D pattern(4, 4, Color{1, 0, 0, 1});
  // One pixel in a corner differs from the rest, so a copy that is flipped or shifted would not
  // compare equal.
  pattern.SetPixel(3, 3, Color{0, 0, 1, 1});
  engine->graphics().Blit(pattern, &target);
  EXPECT_TRUE(target.IsCreated());
  EXPECT_EQ(engine->graphics().Capture(&target)->rgba(), pattern.rgba());
  engine->graphics().Clear(target, Color::Clear());
  EXPECT_EQ(engine->graphics().Capture(&target)->GetPixel(3, 3), Color::Clear());
  // A clear, like a new texture's fill, sets every pixel, whatever the channels; a copy to
  // another size takes the nearest texel.
  const Color orange{1, 0.5f, 0, 1};
  // The bytes expected for `orange`, once per pixel. The channel 0.5 becomes 128, as 0.5 * 255 =
  // 127.5 is rounded up.
  auto repeated = [](size_t pixels) {
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i < pixels; ++i) bytes.insert(bytes.end(), {255, 128, 0, 255});
    return bytes;
  };
  EXPECT_EQ(platform::Texture2D(5, 3, orange).rgba(), repeated(15));
  engine->graphics().Clear(target, orange);
  EXPECT_EQ(engine->graphics().Capture(&target)->rgba(), repeated(16));
  platform::RenderTexture small(2, 3);
  engine->graphics().Blit(pattern, &small);
  const auto copied = engine->graphics().Capture(&small);
  // The 4x4 source shrinks to 2x3, and integer division picks the texel: columns 0 and 1 read 0
  // and 2, rows 0, 1 and 2 read 0, 4 / 3 = 1 and 8 / 3 = 2.
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 2; ++x)
      EXPECT_EQ(copied->GetPixel(x, y), pattern.GetPixel(x * 2, y * 4 / 3)) << x << ", " << y;
  // Cleared textures copy their colour, whole, scaled or in part.
  platform::RenderTexture black(4, 4), wide(8, 2);
  engine->graphics().Clear(black, Color::Black());
  // An 8x2 texture has 16 pixels like the 4x4 source, so the same expected bytes serve for both.
  engine->graphics().Blit(target, &wide);
  EXPECT_EQ(engine->graphics().Capture(&wide)->rgba(), repeated(16));
  // The copied square covers columns and rows 1 to 2: (1, 2) lies inside it, (0, 0) and (3, 2)
  // outside.
  engine->graphics().CopyRect(target, black, 1, 1, 2, 2);
  const auto parts = engine->graphics().Capture(&black);
  EXPECT_EQ(parts->GetPixel(1, 2), engine->graphics().Capture(&target)->GetPixel(1, 2));
  EXPECT_EQ(parts->GetPixel(0, 0), Color::Black());
  EXPECT_EQ(parts->GetPixel(3, 2), Color::Black());
  target.Release();
  EXPECT_FALSE(target.IsCreated());
  EXPECT_EQ(engine->graphics().activeTexture(), nullptr);
}

TEST_F(HeadlessRenderTest, TheRegisteredUserInterfaceIsDrawnEachFrame) {
  int built = 0;
  // The builder captures `built` by reference, so that variable must outlive the frames in which
  // the builder is called.
  renderer->uiBuilder = [&built](platform::UiDrawList& list) {
    ++built;
    list.vertices.resize(3);
    list.indices = {0, 1, 2};
    list.commands.push_back({nullptr, 0, 3});
  };
  Frames(2);
  EXPECT_EQ(built, 2);
  EXPECT_EQ(backend->uiDraws, 2);
  EXPECT_EQ(renderer->uiDrawList().indices.size(), 3u);
  // Without a builder the next frame must also empty the list, or the last interface would linger
  // in it.
  renderer->uiBuilder = nullptr;
  Frames(1);
  EXPECT_EQ(backend->uiDraws, 2);
  EXPECT_TRUE(renderer->uiDrawList().commands.empty());
}

// Particles live on game time with a seeded random stream: the same seed gives the same
// particles; a stop lets the live ones finish; children follow their parent's play and stop.
TEST_F(HeadlessRenderTest, ParticlesEmitAgeAndStop) {
  auto make = [this](const char* name, platform::Transform* parent) {
    auto* system = scene().CreateObject(name, parent)->AddComponent<platform::ParticleSystem>();
    // Nothing may start by itself, as the test counts particles from its own Play calls.
    system->playOnAwake = false;
    system->emissionRate = 100;
    system->startLifetime = 0.5f;
    system->startSpeedRandom = 2;
    system->maxParticles = 30;
    return system;
  };
  auto* parent = make("Parent", nullptr);
  auto* child = make("Child", &parent->transform());
  // The twin has no parent, so it needs its own Play; the child is started through its parent.
  auto* twin = make("Twin", nullptr);
  EXPECT_FALSE(parent->isPlaying());
  parent->Play();
  twin->Play();
  EXPECT_TRUE(child->isPlaying());
  Frames(12);  // 0.2 s: 20 particles each
  EXPECT_EQ(parent->particleCount(), 20);
  ASSERT_EQ(twin->particleCount(), 20);
  for (int i = 0; i < 20; ++i)
    EXPECT_EQ(parent->particles()[static_cast<size_t>(i)].velocity,
              twin->particles()[static_cast<size_t>(i)].velocity);
  // Another 0.5 s at 100 particles a second would emit 50 more, well past the limit of 30.
  Frames(30);  // capped by maxParticles
  EXPECT_EQ(parent->particleCount(), 30);
  parent->Stop();
  EXPECT_TRUE(parent->isPlaying());  // the live particles finish their lives
  EXPECT_FALSE(child->isEmitting());
  // 31 frames are about 0.517 s, just over the lifetime of 0.5 s, so even a particle born right
  // before the stop is gone.
  Frames(31);
  EXPECT_EQ(parent->particleCount(), 0);
  EXPECT_FALSE(parent->isPlaying());
  EXPECT_FALSE(child->isPlaying());
}

}  // namespace
