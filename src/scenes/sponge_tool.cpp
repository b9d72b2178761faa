/*
 * Builds the sanding sponge as scene objects: a physics body with a box collider, a foam block
 * with a scouring pad on it, and a dust emitter. The textures are computed from a fixed hash, so
 * they come out the same in each run. BuildSponge takes explicit sizes and wires the parts into
 * the Sponge component while the object is inactive; BuildLatheSponge derives the sizes from the
 * wood and then adds the limits and tolerances.
 */
#include "scenes/sponge_tool.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

#include "platform/physics2d/physics_2d.h"
#include "platform/render/material.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/primitives.h"
#include "platform/render/texture2d.h"
#include "platform/scene/scene.h"
#include "sanding/sponge.h"
#include "turning/wood_shape_controller.h"

namespace spindle {
namespace {

// A repeatable pseudo-random number in [0, 1) for pixel recipes.
float Hash01(uint32_t n) {
  n = (n ^ 61u) ^ (n >> 16);
  n *= 9u;
  n ^= n >> 4;
  n *= 0x27d4eb2du;
  n ^= n >> 15;
  // Keeps 24 bits, which a float holds exactly, so the largest result is 0xffffff / 0x1000000,
  // just under 1. More bits could round up to 1.
  return static_cast<float>(n & 0xffffffu) / static_cast<float>(0x1000000u);
}

// Foam: a warm base, mottled, with round pores of every size, each dark inside with a
// lighter lip, tiling seamlessly. The material's colour tints it.
std::shared_ptr<platform::Texture2D> FoamTexture() {
  constexpr int kSize = 128, kPores = 150;
  auto texture = std::make_shared<platform::Texture2D>(kSize, kSize);
  texture->name = "Foam";
  texture->wrap = platform::Texture2D::Wrap::Repeat;
  // 1 is plain foam, less is a hollow and more is a lip. The pore loop tells them apart by these
  // values.
  std::vector<float> shade(kSize * kSize, 1.0f);
  for (int i = 0; i < kPores; ++i) {
    // Each pore uses three hash inputs of its own: pore 2 takes 6, 7 and 8 for its centre and
    // size.
    const float cx = Hash01(3u * i) * kSize, cy = Hash01(3u * i + 1) * kSize;
    // Squaring favours small pores: a draw of 0.5 gives 1.2 + 4.5 * 0.25, about 2.3 pixels, where
    // the full range is 1.2 to 5.7.
    const float r = 1.2f + 4.5f * std::pow(Hash01(3u * i + 2), 2.0f);
    // The margin of 2 pixels leaves room for the lip, which reaches 1.35 radii: at the largest
    // radius that is 0.35 * 5.7, just under 2 pixels beyond the pore.
    for (int y = static_cast<int>(cy - r - 2); y <= static_cast<int>(cy + r + 2); ++y)
      for (int x = static_cast<int>(cx - r - 2); x <= static_cast<int>(cx + r + 2); ++x) {
        // Distance from the pore's centre to the pixel's centre, in radii, so the limits below fit
        // pores of any size.
        const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) / r;
        float s = 1;
        if (d < 1)
          s = 0.45f + 0.3f * d * d;  // the hollow, darkest at its bottom
        else if (d < 1.35f)
          s = 1.12f;  // the lip catches the light
        else
          continue;
        // Wraps a pore that crosses an edge round to the other side, which makes the tile
        // seamless. kSize is added first because % keeps the sign: x = -3 becomes 125, and 130
        // becomes 2.
        float& pixel =
            shade[static_cast<size_t>(((y + kSize) % kSize) * kSize + (x + kSize) % kSize)];
        // Where hollows overlap the darker one wins, and a hollow also cuts through a lip drawn
        // earlier, so the order of the pores does not matter.
        if (s < 1)
          pixel = std::min(pixel, s);
        else if (pixel >= 1)
          pixel = std::max(pixel, s);  // a lip never fills another pore's hollow
      }
  }
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      // The offset keeps these inputs clear of the pores' 0 to 449. Plain foam ends up between
      // 0.94 and 1, while a lip, at least 1.12 * 0.94 or about 1.05, is cut to 1 and stays the
      // brightest.
      const float mottle = 0.94f + 0.06f * Hash01(static_cast<uint32_t>(y * kSize + x) + 7919u);
      const float s = std::min(shade[static_cast<size_t>(y * kSize + x)] * mottle, 1.0f);
      texture->SetPixel(x, y, {s, s, s, 1});
    }
  texture->Apply();
  return texture;
}

// A soft round puff for the dust, white (the particles' colours tint it).
std::shared_ptr<platform::Texture2D> PuffTexture() {
  constexpr int kSize = 32;
  auto texture = std::make_shared<platform::Texture2D>(kSize, kSize);
  texture->name = "Puff";
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      // Distance from the middle as a share of half the width. The corners lie beyond 1, and the
      // clamp below makes them fully transparent instead of negative, which squaring would turn
      // visible again.
      const float d = std::hypot(x + 0.5f - kSize / 2.0f, y + 0.5f - kSize / 2.0f) / (kSize / 2.0f);
      const float a = std::clamp(1 - d, 0.0f, 1.0f);
      // The square softens the rim: halfway out the alpha is 0.25, not 0.5.
      texture->SetPixel(x, y, {1, 1, 1, a * a});
    }
  texture->Apply();
  return texture;
}

platform::ParticleSystem* Dust(platform::Scene& scene, platform::Transform& parent,
                               glm::vec3 position, float width) {
  platform::GameObject* object = scene.CreateObject("Dust", &parent);
  object->transform().SetLocalPosition(position);
  // Blown out toward the camera (-z) and a little up, where the sponge meets the wood.
  object->transform().SetLocalEulerAngles({-150, 0, 0});
  auto* dust = object->AddComponent<platform::ParticleSystem>();
  // No dust on waking: the system waits until it is told to play.
  dust->playOnAwake = false;
  dust->emissionRate = 90;
  dust->startLifetime = 0.8f;
  dust->startLifetimeRandom = 0.6f;
  dust->startSpeed = 2;
  dust->startSpeedRandom = 2.5f;
  dust->startSize = 0.3f;
  dust->startSizeRandom = 0.35f;
  dust->endSizeScale = 2.5f;  // puffs spread as they drift
  dust->coneAngle = 60;
  dust->shape = platform::ParticleSystem::Shape::Cone;
  // Follows the width the sponge is built with: a width of 2 gives a radius of 0.6.
  dust->shapeRadius = width * 0.3f;
  dust->gravityModifier = 0.15f;
  dust->drag = 1.5f;
  dust->startColor = {0.93f, 0.78f, 0.55f, 0.9f};  // sawdust
  // Ends with zero alpha, so a puff fades away instead of vanishing at the end of its life.
  dust->endColor = {1, 1, 1, 0};
  dust->startRotationRandom = 180;
  dust->angularVelocity = 60;
  dust->maxParticles = 300;
  // A fixed seed makes the dust's random draws repeatable.
  dust->randomSeed = 7;
  dust->material = std::make_shared<platform::Material>("Spindle/Particle");
  dust->material->SetMainTexture(PuffTexture());
  dust->sortingOrder = 8;
  return dust;
}

}  // namespace

// The foam and pad are children of the object that carries the body, so they move with it, and the
// collider alone gives the sponge its physical shape. The returned Sponge belongs to the scene
// object.
Sponge* BuildSponge(platform::Scene& scene, platform::Transform& parent, WoodShapeController& wood,
                    const SpongeShape& shape) {
  platform::GameObject* object = scene.CreateObject("Sponge", &parent);
  object->SetActive(false);  // configured before its components wake
  object->transform().SetLocalPosition(shape.start);
  auto* body = object->AddComponent<platform::Rigidbody2D>();
  body->bodyType = platform::RigidbodyType2D::kDynamic;
  // Without gravity and rotation the sponge neither falls nor tips when it meets the wood.
  body->gravityScale = 0;
  body->freezeRotation = true;
  auto* box = object->AddComponent<platform::BoxCollider2D>();
  box->size = {shape.size.x, shape.size.y};
  box->friction = 0;  // slides along the wood instead of sticking to it

  platform::GameObject* block = scene.CreateObject("Foam", &object->transform());
  // Less than half the smallest side, so the rounded edges cannot meet: sides of 1.1, 0.4 and 0.6
  // give 0.12.
  const float radius = 0.3f * std::min({shape.size.x, shape.size.y, shape.size.z});
  block->AddComponent<platform::MeshFilter>()->sharedMesh =
      platform::MakeRoundedBox(shape.size, radius, 4);
  auto* renderer = block->AddComponent<platform::MeshRenderer>();
  renderer->sharedMaterial = std::make_shared<platform::Material>("Spindle/Wood");
  // One texture serves both foam and pad; each has its own material because their tints differ.
  const std::shared_ptr<platform::Texture2D> foam = FoamTexture();
  renderer->sharedMaterial->SetMainTexture(foam);
  renderer->sharedMaterial->SetColorMain({1.0f, 0.80f, 0.28f, 1});
  renderer->sortingOrder = 5;
  // The green scouring pad glued on top, a little proud of the foam all round.
  platform::GameObject* pad = scene.CreateObject("Pad", &block->transform());
  const float padHeight = 0.28f * shape.size.y;
  // The first term sets the pad's top level with the foam's, and 0.01 lifts it clear. For a height
  // of 0.4 the pad is 0.112 high and centred at 0.154, so its top is at 0.21 against the foam's
  // 0.2.
  pad->transform().SetLocalPosition({0, (shape.size.y - padHeight) * 0.5f + 0.01f, 0});
  // The extra 0.04 is 0.02 on each side, which keeps the pad's faces from coinciding with the
  // foam's and flickering.
  pad->AddComponent<platform::MeshFilter>()->sharedMesh = platform::MakeRoundedBox(
      {shape.size.x + 0.04f, padHeight, shape.size.z + 0.04f}, 0.45f * padHeight, 3);
  auto* padRenderer = pad->AddComponent<platform::MeshRenderer>();
  padRenderer->sharedMaterial = std::make_shared<platform::Material>("Spindle/Wood");
  padRenderer->sharedMaterial->SetMainTexture(foam);
  padRenderer->sharedMaterial->SetColorMain({0.25f, 0.62f, 0.3f, 1});
  padRenderer->sortingOrder = 5;

  auto* sponge = object->AddComponent<Sponge>();
  sponge->woodShapeController = &wood;
  sponge->meshRenderer = renderer;
  sponge->rigidbody2D = body;
  sponge->boxCollider2D = box;
  // At the top front edge: the top is the side toward the wood when the sponge starts below it,
  // and -z faces the camera.
  sponge->particleSystem = Dust(scene, object->transform(),
                                {0, shape.size.y * 0.5f, -shape.size.z * 0.5f}, shape.size.x);
  sponge->stdWidth = shape.size.x;
  // Switched on last, so the components wake with the references and width above already set.
  object->SetActive(true);
  return sponge;
}

Sponge* BuildLatheSponge(platform::Scene& scene, platform::Transform& parent,
                         WoodShapeController& wood) {
  // Everything in proportion to the blank's radius.
  const float r = wood.height;
  // The size comes first, then the start. A radius of 2 gives a sponge of 2.2 by 0.8 by 1.2 that
  // starts 3.6 below the parent's origin.
  Sponge* sponge =
      BuildSponge(scene, parent, wood, {{1.1f * r, 0.4f * r, 0.6f * r}, {0, -1.8f * r, 0}});
  // The limits enclose the built width of 1.1 * r, so the sponge starts within its range.
  sponge->minWidth = 0.8f * r;
  sponge->maxWidth = 2.0f * r;
  // Both tolerances are lengths and scale with the radius, so a larger blank is treated in
  // proportion; smoothSegment is a plain number and does not scale.
  sponge->simplifyTolerance = 0.016f * r;
  sponge->smoothTolerance = 0.08f * r;
  sponge->smoothSegment = 6;
  return sponge;
}

}  // namespace spindle
