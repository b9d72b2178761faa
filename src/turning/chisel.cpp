/*
 * Turns a finger's drag into cuts, split between frames and physics steps. Update limits the drag
 * and gathers it in `move`; FixedUpdate spends that on the rigid body, builds the swept polygon
 * and raises `checkCollision`; the trigger call that follows hands the chisel to the wood, which
 * reads the polygon. Contact feeds back into the next frames through `speed`, which the trigger
 * calls switch between free and throttled.
 */
#include "turning/chisel.h"

#include <algorithm>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "platform/engine.h"
#include "platform/log/log.h"
#include "platform/physics2d/physics_2d.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/ui/rect_transform.h"
#include "game/stroke_history.h"
#include "presentation/grab_area.h"
#include "turning/vector_ex.h"
#include "turning/wood_shape_controller.h"

namespace spindle {

// Demands a left turn or none at each corner, so collinear points pass, and a positive signed
// area, so an outline collapsed onto a line fails.
bool Chisel::IsConvexCounterClockwise(const std::vector<glm::vec2>& outline) {
  const size_t n = outline.size();
  if (n < 3) return false;
  float doubledArea = 0;
  for (size_t i = 0; i < n; ++i) {
    const glm::vec2 a = outline[i], b = outline[(i + 1) % n], c = outline[(i + 2) % n];
    if (VectorEx::Cross(b - a, c - b) < 0) return false;  // a right turn
    doubledArea += VectorEx::Cross(a, b);
  }
  return doubledArea > 0;
}

void Chisel::Start() {
  mainCamera = platform::Camera::main(gameObject().scene());
  rigidbody2D = gameObject().GetComponent<platform::Rigidbody2D>();
  polygonCollider2D = gameObject().GetComponent<platform::PolygonCollider2D>();
  basePolygon.clear();
  for (const glm::vec2& p : polygonCollider2D->points())
    basePolygon.push_back(p + polygonCollider2D->offset);
  if (!IsConvexCounterClockwise(basePolygon))
    platform::Log::Error(
        "scene set-up: the outline of chisel \"{}\" is not convex and "
        "counter-clockwise; its cuts will be wrong",
        name());
  float top = basePolygon.empty() ? 0.0f : basePolygon.front().y;  // empty: reported above
  for (const glm::vec2& p : basePolygon) top = std::max(top, p.y);
  // Lets the outline's highest point rise 0.01 above the wood's position: with the wood at y = 2
  // and a top of 0.5, the limit is 1.51.
  clampPositionY = subject->transform().position().y - top + 0.01f;
}

void Chisel::OnDisable() {
  StopParticles();
  isContact = false;
  speed = kFreeSpeed;
  drag.Cancel();
  pace_ = 0;
  // No physics step will close the stroke once the chisel is disabled, so it is ended here.
  if (strokeOpen_ && history) history->EndStroke();
  strokeOpen_ = false;
  move = glm::vec2(0.0f);
  checkCollision = false;
}

void Chisel::Update() {
  // In the wood the pace is a rate over time, whatever the frames: what earlier frames left
  // unused carries over, up to kPaceCarry's worth. A free chisel's limit only bounds a flick:
  // one frame's worth.
  const float grant = speed * engine().time().deltaTime();
  // In contact at 60 Hz a frame adds 0.01 to at most 0.06 carried over; a free chisel gets 1 unit
  // and carries nothing.
  pace_ = isContact ? std::min(pace_, speed * kPaceCarry) + grant : grant;
  const glm::vec2 before = move;
  if (drag.Update(*mainCamera, pace_, move) == TouchDrag::Phase::Began && history) {
    history->BeginStroke(transform().localPosition());
    strokeOpen_ = true;
  }
  pace_ = std::max(0.0f, pace_ - glm::length(move - before));

  // The countdown runs only while the peel plays. A blade resting in the wood lets it run out, and
  // the next move in contact refills it, so the last branch below starts the peel again.
  if (particleIsPlaying) {
    particleTime -= engine().time().deltaTime();
    if (particleTime < 0) StopParticles();
  }
  if (subject->IsClear()) {
    isContact = false;
    speed = kFreeSpeed;
  } else if (isContact && !particleIsPlaying && particleTime > 0) {
    PlayParticles();
  }
}

void Chisel::FixedUpdate() {
  // The stroke's last move cuts in this step's contacts: the stroke is over after them.
  if (strokeOpen_ && !drag.touched()) {
    if (history) history->EndStroke();
    strokeOpen_ = false;
  }
  if (move == glm::vec2(0.0f)) return;
  const glm::vec2 from = rigidbody2D->position();
  glm::vec2 to = from + move;
  if (grabArea && mainCamera && !basePolygon.empty()) {
    glm::vec2 lo = basePolygon.front(), hi = lo;
    for (const glm::vec2& p : basePolygon) lo = glm::min(lo, p), hi = glm::max(hi, p);
    to = grab_area::Keep(*grabArea, *mainCamera, lo, hi, from, to);
  }
  // Applied after the grab area, so the height limit has the last word. The sweep below uses this
  // final target and so covers just the path the blade is given.
  to.y = std::min(to.y, clampPositionY);
  rigidbody2D->SetPosition(to);
  move = glm::vec2(0.0f);
  checkCollision = true;
  BuildClipPolygon(from, to);
  if (isContact) particleTime = kParticleLinger;
}

// Walks the outline's leading side at `end` and its trailing side at `begin`. A unit square with
// corners (0,0), (1,0), (1,1), (0,1) moved by (1,0) has a = 0 and m = 2, and yields the six
// corners and joints of a 2 by 1 rectangle. Without motion a equals m, leaving two equal points
// and no area.
void Chisel::BuildClipPolygon(glm::vec2 begin, glm::vec2 end) {
  const glm::vec2 d = end - begin;
  const int n = static_cast<int>(basePolygon.size());
  clipPolygon.clear();
  if (n == 0) return;  // no outline (a scene set-up error reported at start): nothing swept
  auto side = [&](int i) {
    const glm::vec2 p = basePolygon[static_cast<size_t>(i)];
    return d.x * p.y - d.y * p.x;
  };
  // The first minimum and the first maximum of the side coordinate across the motion.
  int a = 0, m = 0;
  for (int i = 1; i < n; ++i) {
    if (side(i) < side(a)) a = i;
    if (side(i) > side(m)) m = i;
  }
  auto at = [&](int i, glm::vec2 offset) {
    return VectorEx::ToVector2i(basePolygon[static_cast<size_t>(i)] + offset);
  };
  clipPolygon.push_back(at(a, begin));
  for (int k = a; k != m; k = (k + 1) % n) clipPolygon.push_back(at(k, end));
  clipPolygon.push_back(at(m, end));
  for (int k = m; k != a; k = (k + 1) % n) clipPolygon.push_back(at(k, begin));
}

void Chisel::PlayParticles() {
  if (particlePeel) particlePeel->Play();
  particleIsPlaying = true;
}

void Chisel::StopParticles() {
  if (particlePeel) particlePeel->Stop();
  particleIsPlaying = false;
}

void Chisel::OnTriggerEnter2D(platform::Collider2D&) {
  PlayParticles();
  isContact = true;
  particleTime = kParticleLinger;
  speed = kContactSpeed;
}

void Chisel::OnTriggerStay2D(platform::Collider2D&) {
  // One cut for each move: later calls, or steps in which the blade rests, find the flag down and
  // do not clip the same sweep again.
  if (!checkCollision) return;
  subject->Clip(*this);
  checkCollision = false;
}

void Chisel::OnTriggerExit2D(platform::Collider2D&) {
  StopParticles();
  isContact = false;
  speed = kFreeSpeed;
}

}  // namespace spindle
