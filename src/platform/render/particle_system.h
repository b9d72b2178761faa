#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <random>
#include <vector>

#include "platform/render/color.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/scene/component.h"

namespace platform {

class Camera;

// Particles simulated on the CPU with game time: emitted at a rate from the object's position
// into a cone around its forward axis (or every direction), moving with their start speed and
// gravity, fading through a colour over their life, drawn as camera-facing quads with
// `material` ("Spindle/Particle" by default, "_MainTex" its texture). The random stream is
// seeded, so a headless run gives the same particles every time.
class ParticleSystem : public Component {
 public:
  enum class Shape { Cone, Sphere };
  enum class Space { World, Local };

  ParticleSystem() = default;
  // A copy keeps the settings and starts with no particles.
  ParticleSystem(const ParticleSystem& other);

  // Settings.
  bool playOnAwake = true;  // plays when the component starts (settings made after adding it count)
  bool looping = true;
  float duration = 5;             // seconds of emission per loop
  float emissionRate = 10;        // particles per second while emitting
  int burstCount = 0;             // particles emitted at once when playback starts
  float startLifetime = 1;        // seconds
  float startLifetimeRandom = 0;  // + up to this many seconds, at random
  float startSpeed = 5;
  float startSpeedRandom = 0;
  float startSize = 0.2f;  // world units
  float startSizeRandom = 0;
  float endSizeScale = 1;  // size at the end of life relative to the start
  Color startColor = Color::White();
  Color endColor = Color::White();  // colour over life: start colour × (start → end)
  float startRotationRandom = 0;    // degrees, each particle's quad spins by up to this
  float angularVelocity = 0;        // degrees per second
  float gravityModifier = 0;        // × 9.81 world units per second², along -y
  float drag = 0;                   // fraction of the speed lost per second
  Shape shape = Shape::Cone;
  float coneAngle = 25;   // degrees from the forward axis
  float shapeRadius = 0;  // emission from a disc / ball of this radius
  Space simulationSpace = Space::World;
  int maxParticles = 1000;
  uint32_t randomSeed = 1;
  std::shared_ptr<Material> material;
  int sortingOrder = 0;

  // Starts (or resumes) emission; `withChildren` also plays the systems of child objects.
  void Play(bool withChildren = true);
  // Ends emission; live particles finish their lives unless `clear`.
  void Stop(bool withChildren = true, bool clear = false);
  void Clear(bool withChildren = true);
  // Emits `count` particles now.
  void Emit(int count);
  // Emitting, or still showing particles.
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return playing_ && emitting_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }

  // Advances the simulation (Update calls this with the frame's game time).
  void Simulate(float seconds);

  struct Particle {
    glm::vec3 position;  // in world or local space, per simulationSpace
    glm::vec3 velocity;
    float age, lifetime;
    float size;
    float rotation;  // degrees
    Color color;
  };
  const std::vector<Particle>& particles() const { return particles_; }

  // Fills `mesh` with the particles as quads facing `camera`, in world space.
  void BuildMesh(const Camera& camera, Mesh& mesh) const;
  const std::shared_ptr<Material>& materialToDraw() const;

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void EmitOne();
  float Random01();

  std::vector<Particle> particles_;
  std::mt19937 random_{1};
  bool playing_ = false;
  bool emitting_ = false;
  bool seeded_ = false;
  float emitAccumulator_ = 0;
  float playTime_ = 0;
};

}  // namespace platform
