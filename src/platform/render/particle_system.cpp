/*
 * Runs a particle system on the CPU and turns its particles into quads. Update feeds the frame
 * time to Simulate, which ages and moves the live particles, drops the expired ones and then emits
 * new ones through EmitOne. Two flags steer this: emitting_ says whether the rate produces
 * particles, playing_ whether there is anything to simulate, so a stopped system keeps running
 * until its last particle dies. BuildMesh only reads the particles and can be called for each
 * camera with its own mesh.
 */
#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine.h"
#include "platform/render/camera.h"
#include "platform/render/render_registry.h"

namespace platform {
namespace {
// Does not clamp t; the caller passes a share of life below 1.
Color Lerp(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}
}  // namespace

// Running state is left out on purpose of the list, so the copy starts stopped and seeds its own
// stream from randomSeed. The material is shared, not cloned. A new setting must be added here by
// hand or copies lose it.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Component(other),
      playOnAwake(other.playOnAwake),
      looping(other.looping),
      duration(other.duration),
      emissionRate(other.emissionRate),
      burstCount(other.burstCount),
      startLifetime(other.startLifetime),
      startLifetimeRandom(other.startLifetimeRandom),
      startSpeed(other.startSpeed),
      startSpeedRandom(other.startSpeedRandom),
      startSize(other.startSize),
      startSizeRandom(other.startSizeRandom),
      endSizeScale(other.endSizeScale),
      startColor(other.startColor),
      endColor(other.endColor),
      startRotationRandom(other.startRotationRandom),
      angularVelocity(other.angularVelocity),
      gravityModifier(other.gravityModifier),
      drag(other.drag),
      shape(other.shape),
      coneAngle(other.coneAngle),
      shapeRadius(other.shapeRadius),
      simulationSpace(other.simulationSpace),
      maxParticles(other.maxParticles),
      randomSeed(other.randomSeed),
      material(other.material),
      sortingOrder(other.sortingOrder) {}

// The fallback is one object for every system without a material, so a change to it shows in all
// of them.
const std::shared_ptr<Material>& ParticleSystem::materialToDraw() const {
  static const auto fallback = std::make_shared<Material>("Spindle/Particle");
  return material ? material : fallback;
}

void ParticleSystem::Start() {
  if (playOnAwake && !playing_) Play(false);
}

void ParticleSystem::OnEnable() {
  AddUnique(RenderListsOf(gameObject().scene()).particles, this);
}
void ParticleSystem::OnDisable() {
  RemoveItem(RenderListsOf(gameObject().scene()).particles, this);
}

void ParticleSystem::Update() {
  Simulate(engine().time().deltaTime());
}

void ParticleSystem::Play(bool withChildren) {
  // Seeding happens once, at the first Play or Emit: a randomSeed set later has no effect, and a
  // replay continues the stream instead of repeating it.
  if (!seeded_) {
    random_.seed(randomSeed);
    seeded_ = true;
  }
  // Playing an emitting system changes nothing. One that was stopped but still shows particles
  // starts again from time 0 with a new burst, and the old particles live on.
  if (!isEmitting()) {
    playing_ = true;
    emitting_ = true;
    playTime_ = 0;
    emitAccumulator_ = 0;
    if (burstCount > 0) Emit(burstCount);
  }
  // Passing false keeps each child from walking its own subtree again.
  if (withChildren)
    for (ParticleSystem* child : gameObject().GetComponentsInChildren<ParticleSystem>(true))
      if (child != this) child->Play(false);
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
  emitting_ = false;
  if (clear) particles_.clear();
  // Stays true while particles remain, since Simulate returns early once it is false.
  playing_ = !particles_.empty();
  if (withChildren)
    for (ParticleSystem* child : gameObject().GetComponentsInChildren<ParticleSystem>(true))
      if (child != this) child->Stop(false, clear);
}

void ParticleSystem::Clear(bool withChildren) {
  particles_.clear();
  playing_ = emitting_;
  if (withChildren)
    for (ParticleSystem* child : gameObject().GetComponentsInChildren<ParticleSystem>(true))
      if (child != this) child->Clear(false);
}

float ParticleSystem::Random01() {
  return std::uniform_real_distribution<float>(0.0f, 1.0f)(random_);
}

void ParticleSystem::Emit(int count) {
  if (!seeded_) {
    random_.seed(randomSeed);
    seeded_ = true;
  }
  for (int i = 0; i < count; ++i) EmitOne();
  // A manual Emit on a stopped system sets only playing_: the particles live out their lives, but
  // the rate stays off.
  if (!particles_.empty()) playing_ = true;
}

void ParticleSystem::EmitOne() {
  // At the limit the particle is dropped, not postponed, and no random numbers are drawn.
  if (static_cast<int>(particles_.size()) >= maxParticles) return;
  // A direction in the cone around +z (or anywhere), and a start point on the disc or ball.
  glm::vec3 direction;
  glm::vec3 offset(0.0f);
  // Direction and offset share this angle, so a cone's particles start on the side they lean
  // towards and spread apart.
  const float turn = Random01() * glm::two_pi<float>();
  if (shape == Shape::Cone) {
    const float cosMax = std::cos(glm::radians(std::clamp(coneAngle, 0.0f, 180.0f)));
    // An even spread of the cosine covers the cone's cap evenly, where an even spread of the angle
    // would crowd the axis. At coneAngle 60 the cosine runs from 1 down to 0.5.
    const float cosTheta = 1 - Random01() * (1 - cosMax);
    const float sinTheta = std::sqrt(std::max(0.0f, 1 - cosTheta * cosTheta));
    direction = {sinTheta * std::cos(turn), sinTheta * std::sin(turn), cosTheta};
    // The square root spreads points evenly over the disc: a draw of 0.25 gives half the radius,
    // which encloses a quarter of the area.
    const float r = shapeRadius * std::sqrt(Random01());
    offset = {r * std::cos(turn), r * std::sin(turn), 0};
  } else {
    const float z = Random01() * 2 - 1;
    const float s = std::sqrt(std::max(0.0f, 1 - z * z));
    direction = {s * std::cos(turn), s * std::sin(turn), z};
    // The cube root does the same for a ball's volume: a draw of 0.125 gives half the radius.
    offset = direction * shapeRadius * std::cbrt(Random01());
  }
  Particle p;
  // The floor keeps the divisions by lifetime in Simulate and BuildMesh away from zero.
  p.lifetime = std::max(1e-3f, startLifetime + startLifetimeRandom * Random01());
  p.age = 0;
  const float speed = startSpeed + startSpeedRandom * Random01();
  p.size = startSize + startSizeRandom * Random01();
  p.rotation = startRotationRandom * (Random01() * 2 - 1);
  p.color = startColor;
  if (simulationSpace == Space::World) {
    // World particles take the object's pose once, at birth, and do not follow it afterwards.
    const Transform& t = transform();
    p.position = t.TransformPoint(offset);
    p.velocity = t.rotation() * direction * speed;
  } else {
    p.position = offset;
    p.velocity = direction * speed;
  }
  particles_.push_back(p);
}

void ParticleSystem::Simulate(float seconds) {
  if (!playing_ || seconds <= 0) return;
  // Age, move and fade; drop the particles whose life is over.
  const glm::vec3 gravity(0, -9.81f * gravityModifier, 0);
  // The clamp stops strong drag in a long step from reversing the motion: drag 5 over 0.5 s would
  // give -1.5, and becomes 0.
  const float keep = std::clamp(1 - drag * seconds, 0.0f, 1.0f);
  for (Particle& p : particles_) {
    p.age += seconds;
    p.velocity = (p.velocity + gravity * seconds) * keep;
    p.position += p.velocity * seconds;
    p.rotation += angularVelocity * seconds;
  }
  // Expired particles go before the colours are set, so the share of life below stays under 1.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  for (Particle& p : particles_) p.color = Lerp(startColor, endColor, p.age / p.lifetime);

  if (emitting_) {
    playTime_ += seconds;
    float emitSeconds = seconds;
    // A one-shot system emits only for the part of the step before its end: with duration 5, a 0.3
    // s step reaching 5.2 emits for 0.1 s.
    if (playTime_ >= duration && !looping) {
      emitSeconds -= playTime_ - duration;
      emitting_ = false;
    } else if (looping && duration > 0 && playTime_ >= duration) {
      // Keeping the remainder stops loops from drifting: 5.2 becomes 0.2. A step that spans
      // several loops still gives one burst.
      playTime_ = std::fmod(playTime_, duration);
      if (burstCount > 0) Emit(burstCount);
    }
    // The accumulator carries fractions between frames: at rate 10 and 0.016 s steps it grows by
    // 0.16, so the seventh step emits one particle and leaves 0.12.
    emitAccumulator_ += std::max(0.0f, emitSeconds) * emissionRate;
    const int due = static_cast<int>(emitAccumulator_);
    emitAccumulator_ -= static_cast<float>(due);
    for (int i = 0; i < due; ++i) EmitOne();
  }
  playing_ = emitting_ || !particles_.empty();
}

void ParticleSystem::BuildMesh(const Camera& camera, Mesh& mesh) const {
  const size_t n = particles_.size();
  auto& v = mesh.mutableVertices();
  auto& uv = mesh.mutableUV();
  auto& colors = mesh.mutableColors();
  auto& indices = mesh.mutableIndices();
  v.resize(n * 4);
  uv.resize(n * 4);
  colors.resize(n * 4);
  indices.resize(n * 6);
  // Optional arrays must be empty or match the positions, so leftovers from the mesh's earlier use
  // are cleared.
  mesh.mutableNormals().clear();
  mesh.mutableUV2().clear();
  const glm::vec3 right = camera.transform().right();
  const glm::vec3 up = camera.transform().up();
  const glm::mat4 toWorld =
      simulationSpace == Space::Local ? transform().localToWorldMatrix() : glm::mat4(1.0f);
  for (size_t i = 0; i < n; ++i) {
    const Particle& p = particles_[i];
    const float life = p.age / p.lifetime;
    // Size runs linearly from 1 to endSizeScale times the start: with a scale of 3, a particle
    // halfway through life is twice its start size.
    const float half = 0.5f * p.size * (1 + (endSizeScale - 1) * life);
    const float angle = glm::radians(p.rotation);
    const float c = std::cos(angle) * half, s = std::sin(angle) * half;
    const glm::vec3 a = right * c + up * s;  // the quad's rotated half axes
    const glm::vec3 b = -right * s + up * c;
    // Only the centre goes through the object's matrix; the corners are added in world units, so
    // the object's scale does not resize the quads.
    const glm::vec3 center = glm::vec3(toWorld * glm::vec4(p.position, 1));
    v[i * 4 + 0] = center - a - b;
    v[i * 4 + 1] = center - a + b;
    v[i * 4 + 2] = center + a + b;
    v[i * 4 + 3] = center + a - b;
    uv[i * 4 + 0] = {0, 0};
    uv[i * 4 + 1] = {0, 1};
    uv[i * 4 + 2] = {1, 1};
    uv[i * 4 + 3] = {1, 0};
    for (size_t k = 0; k < 4; ++k) colors[i * 4 + k] = p.color;
    const uint32_t base = static_cast<uint32_t>(i * 4);
    // Corners run bottom left, top left, top right, bottom right as the camera sees them, so both
    // triangles wind clockwise.
    const uint32_t quad[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
    std::copy(quad, quad + 6, indices.begin() + static_cast<std::ptrdiff_t>(i * 6));
  }
  mesh.MarkDynamic();
  // The arrays were edited in place, so without this the backend would not upload them again.
  mesh.MarkChanged();
}

}  // namespace platform
