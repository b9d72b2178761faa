/*
 * Turns the player's drag into a physics-driven sponge that smooths the carved outline where it
 * touches. Update gathers the drag into move each frame; FixedUpdate spends it as a velocity,
 * refreshes the reach rectangle and sets checkCollision. The next contact with the wood takes that
 * flag, and Sand marks the groups in reach and hands the rebuilt profile to the wood. Awake's
 * measurements must exist before SetSize rescales the mesh and box, and Prepare must have built
 * the groups before a rub can sand.
 */
#include "sanding/sponge.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/physics2d/physics_2d.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/ui/rect_transform.h"
#include "game/stroke_history.h"
#include "presentation/grab_area.h"
#include "turning/wood_shape_controller.h"

namespace spindle {

void Sponge::Awake() {
  size = MeshSize();
  stdScale = meshRenderer->transform().localScale().x;
  camera = platform::Camera::main(gameObject().scene());
  const glm::vec2 box = boxCollider2D->size;
  // Kept so that SetSize can hold the same margin at every width: a 0.8 mesh over a 0.7 box gives
  // 0.05 a side, so a 0.4 mesh later gets a 0.3 box.
  boxColliderEdgeOffset = size.x * 0.5f - box.x * 0.5f;
  if (particleSystem)
    particleOffset = particleSystem->transform().position() -
                     (transform().position() + glm::vec3(0, box.y * 0.5f, 0));
  // With the wood's axis at 0 and a box 0.4 high, the limit is 0 - 0.2 + 0.01 = -0.19, which puts
  // the box's top at 0.01.
  clampPositionY = woodShapeController->transform().position().y - box.y * 0.5f + kAboveAxis;
}

glm::vec2 Sponge::MeshSize() const {
  const auto* filter = meshRenderer->gameObject().GetComponent<platform::MeshFilter>();
  if (!filter || !filter->sharedMesh) return glm::vec2(0.0f);
  const glm::vec3 extent =
      filter->sharedMesh->bounds().size() * meshRenderer->transform().lossyScale();
  return {extent.x, extent.y};
}

void Sponge::Prepare() {
  spongeGroups.clear();
  if (!woodShapeController) return;
  spongeGroups = PrepareSpongeGroups(woodShapeController->Edge(),
                                     {simplifyTolerance, smoothTolerance, smoothSegment});
}

void Sponge::SetSize(float width) {
  platform::Transform& mesh = meshRenderer->transform();
  glm::vec3 scale = mesh.localScale();
  // Scaled from the width at creation, not from the current one, so repeated calls do not add up:
  // 0.4 / 0.8 * 1 gives 0.5. Height is untouched.
  scale.x = width / stdWidth * stdScale;
  mesh.SetLocalScale(scale);
  // Must follow SetLocalScale, because MeshSize reads the scale, and precede the box and the
  // corners, which use the new size.
  size = MeshSize();
  boxCollider2D->size.x = size.x - 2 * boxColliderEdgeOffset;
  const glm::vec3 at = transform().localPosition();
  UpdatePoints({at.x, at.y});
}

void Sponge::UpdatePoints(glm::vec2 origin) {
  if (points.size() != 4) points.assign(4, glm::vec2(0.0f));
  const glm::vec2 half = size * 0.5f;
  points[0] = origin + glm::vec2(-half.x, -half.y);
  points[1] = origin + glm::vec2(-half.x, half.y);
  points[2] = origin + glm::vec2(half.x, half.y);
  points[3] = origin + glm::vec2(half.x, -half.y);
  bound.SetPoints(points[0], points[2], kReach);
}

int Sponge::spongedCount() const {
  return static_cast<int>(std::count_if(spongeGroups.begin(), spongeGroups.end(),
                                        [](const SpongeGroup& g) { return g.sponged; }));
}

std::vector<bool> Sponge::Sanded() const {
  std::vector<bool> sanded;
  sanded.reserve(spongeGroups.size());
  for (const SpongeGroup& g : spongeGroups) sanded.push_back(g.sponged);
  return sanded;
}

void Sponge::SetSanded(const std::vector<bool>& sanded) {
  if (sanded.size() != spongeGroups.size()) return;  // kept for another piece
  for (size_t i = 0; i < sanded.size(); ++i) spongeGroups[i].sponged = sanded[i];
  ApplySanded();
}

void Sponge::Update() {
  // The drag moves the body in FixedUpdate, so the position handed over here is still the one
  // before the rub.
  if (drag.Update(*camera, kMaxDrag, move) == TouchDrag::Phase::Began && history) {
    history->BeginStroke(transform().localPosition());
    strokeOpen_ = true;
  }
  const float dt = engine().time().deltaTime();
  // Full spin takes 1800 / 20000 = 0.09 s and dies away in 1800 / 8000 = 0.225 s; the lower bound
  // keeps the negative acceleration from turning the mesh backwards.
  rotateSpeed = std::clamp(rotateSpeed + dt * rotateAcceleration, 0.0f, kTopSpin);
  if (rotateSpeed > 0) meshRenderer->transform().Rotate({1, 0, 0}, dt * rotateSpeed);
}

void Sponge::FixedUpdate() {
  if (move != glm::vec2(0.0f)) {
    const glm::vec2 from = rigidbody2D->position();
    if (grabArea && camera)
      move =
          grab_area::Keep(*grabArea, *camera, -size * 0.5f, size * 0.5f, from, from + move) - from;
    // Comes after the grab area's correction, so the height limit has the last word.
    if (from.y + move.y > clampPositionY) move.y = clampPositionY - from.y;
    // Covers the move in one step unless the wood stops it.
    rigidbody2D->SetVelocity(move / engine().time().fixedDeltaTime());
    // Emptied once spent, or the next step would apply the same drag again.
    move = glm::vec2(0.0f);
    UpdatePoints(from);
    checkCollision = true;
    clearMove = false;
  } else if (!clearMove) {
    // Without this the body would glide on at its last velocity after the finger rests; clearMove
    // makes it happen once per stop.
    rigidbody2D->SetVelocity(glm::vec2(0.0f));
    clearMove = true;
  }
  // This step's contacts sand with the rub's last move: the rub is over after them.
  if (strokeOpen_ && !drag.touched()) {
    if (history) history->EndStroke();
    strokeOpen_ = false;
  }
}

void Sponge::OnDisable() {
  // Hidden mid-rub, it must come back still, silent and without a drag of the old stage.
  drag.Cancel();
  // FixedUpdate does not run while the sponge is disabled, so an open rub has to be closed here.
  if (strokeOpen_ && history) history->EndStroke();
  strokeOpen_ = false;
  move = glm::vec2(0.0f);
  checkCollision = false;
  rotateSpeed = rotateAcceleration = 0;
  if (particleSystem) particleSystem->Stop(true, true);
  if (rigidbody2D) rigidbody2D->SetVelocity(glm::vec2(0.0f));
}

bool Sponge::IsWood(const platform::Collision2D& collision) const {
  return woodShapeController && collision.collider &&
         collision.collider == woodShapeController->edgeCollider2D.get();
}

void Sponge::OnCollisionEnter2D(const platform::Collision2D& collision) {
  if (!IsWood(collision)) return;
  if (particleSystem) particleSystem->Play();
  rotateAcceleration = kSpinUp;
}

void Sponge::OnCollisionStay2D(const platform::Collision2D& collision) {
  if (!IsWood(collision)) return;
  // One pass per moving step: a sponge resting on the wood sands nothing. A move without contact
  // leaves the flag set for the next contact.
  if (checkCollision) {
    Sand();
    checkCollision = false;
  }
  if (particleSystem && !collision.contacts.empty())
    particleSystem->transform().SetPosition(glm::vec3(collision.contacts.front().point, 0) +
                                            particleOffset);
}

void Sponge::OnCollisionExit2D(const platform::Collision2D& collision) {
  if (!IsWood(collision)) return;
  if (particleSystem) particleSystem->Stop();
  rotateAcceleration = kSpinDown;
}

void Sponge::Sand() {
  bool changed = false;
  for (SpongeGroup& g : spongeGroups) {
    // Sanding goes one way here; SetSanded is what can clear a flag.
    if (g.sponged) continue;
    // Profile points sit at (x, −y) in the plane; on the rectangle's edge is out of reach.
    const glm::vec2 p(g.parentPoint.x, -g.parentPoint.y);
    // A sponge 0.25 by 0.3 centred at (0.2, -0.45) reaches x 0.025 to 0.375 and y -0.65 to -0.25,
    // so profile point (0.3, 0.4), tested as (0.3, -0.4), is sanded.
    if (bound.pointA.x < p.x && p.x < bound.pointB.x && bound.pointA.y < p.y &&
        p.y < bound.pointB.y) {
      g.sponged = true;
      changed = true;
    }
  }
  // Rubbing over sanded wood gives the same profile again: the wood keeps its meshes.
  if (changed) ApplySanded();
}

void Sponge::ApplySanded() {
  // Rebuilt from all groups instead of editing the wood's outline, so a group whose flag is
  // cleared gets its carved points back.
  BuildSandedProfile(spongeGroups, sanded_);
  woodShapeController->SetEdge(sanded_);
}

}  // namespace spindle
