#include "evaluation/evaluate_controller.h"

#include <algorithm>
#include <cassert>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "game/game_play_controller.h"
#include "game/user_data.h"
#include "platform/engine.h"
#include "platform/log/log.h"
#include "platform/physics2d/edge_collider_2d.h"
#include "services/firebase_controller.h"
#include "turning/vector_ex.h"

namespace spindle {
namespace {

constexpr float kMoveSeconds = 1;

// Sums the areas of the rings of subject − clip (non-zero fill for both).
float DifferenceArea(const IntPolygon& subject, const IntPolygon& clip) {
  ClipperLib::Clipper clipper;
  clipper.AddPath(subject, ClipperLib::ptSubject, true);
  clipper.AddPath(clip, ClipperLib::ptClip, true);
  ClipperLib::Paths solution;
  clipper.Execute(ClipperLib::ctDifference, solution, ClipperLib::pftNonZero,
                  ClipperLib::pftNonZero);
  float area = 0;
  for (const IntPolygon& ring : solution)
    area += VectorEx::Area(VectorEx::ToVector2Array(ring, false, false));
  return area;
}

}  // namespace

float EvaluateController::SymmetricDifference(const IntPolygon& p, const IntPolygon& q) {
  return DifferenceArea(p, q) + DifferenceArea(q, p);
}

void EvaluateController::StartLevel() {
  assert(woodShapeController && woodShapeController->edgeCollider2D &&
         "EvaluateController needs the wood and its edge collider");
  assert(patternPrefab && patternPrefab->edgeCollider2D &&
         "EvaluateController needs the pattern template and its edge collider");

  const IntPolygon carved =
      VectorEx::ToPolygon(woodShapeController->edgeCollider2D->points(), false);
  const IntPolygon target = VectorEx::ToPolygon(patternPrefab->edgeCollider2D->points(), false);
  symmetricDifference_ = SymmetricDifference(carved, target);
  platform::Log::Info("evaluation: symmetric difference {}", symmetricDifference_);

  const float a = curve.Evaluate(1 - symmetricDifference_ / kZeroAccuracyArea) * 100;
  // Both ends included: 32 random bits over their whole range.
  const double unit = static_cast<double>(random_()) / static_cast<double>(std::mt19937::max());
  accuracyFloor_ = static_cast<float>(kFloorMin + (kFloorMax - kFloorMin) * unit);
  accuracyPercent_ = std::clamp(a, accuracyFloor_, 100.0f);
  // The result is known: it reaches the record now, before anything is shown of it.
  const int32_t playedLevel = UserData::current->level;
  if (evaluatingPanel) evaluatingPanel->RecordResult(accuracyPercent_);

  platform::Ref<EvaluateController> self(this);
  moveTween_ = engine()
                   .tweens()
                   .Move(woodShapeController->transform(), targetPosition, kMoveSeconds)
                   .OnComplete([self] {
                     if (self && self->isActiveAndEnabled()) self->Place();
                   })
                   .id();

  const double now = engine().time().realtimeSinceStartup();
  FirebaseController::Instance()->LogEventLevelComplete(
      playedLevel, accuracyPercent_, static_cast<float>(now - GamePlayController::timeStart),
      false);
}

void EvaluateController::Place() {
  pattern_ = engine().scene().Instantiate(*patternPrefab);
  platform::Transform& t = pattern_->transform();
  t.SetLocalEulerAngles({0, 0, 90});
  t.SetLocalPosition({-targetPosition.x, targetPosition.y, targetPosition.z});
  if (pattern_->rendererBot) pattern_->rendererBot->sharedMaterial = materialSpriteDefault;
  if (pattern_->rendererTop) pattern_->rendererTop->sharedMaterial = materialSpriteDefault;

  evaluatingPanel->gameObject().SetActive(true);
  evaluatingPanel->accuracyPercent = accuracyPercent_;
  evaluatingPanel->Show();
}

void EvaluateController::Update() {
  if (!woodShapeController) return;
  platform::Transform& t = woodShapeController->transform();
  const float degrees = rotateSpeed * engine().time().deltaTime();
  // About the vertical of the parent space: the turn comes after the current rotation.
  t.SetLocalRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)) * t.localRotation());
}

void EvaluateController::OnDisable() {
  // The scene going away has nothing to credit (progress was saved when the game quit).
  if (gameObject().destroyRequested()) return;
  // A level left mid-evaluation does not place the pattern later.
  engine().tweens().Kill(moveTween_);
  if (evaluatingPanel) evaluatingPanel->Close();
  if (pattern_) engine().scene().Destroy(&pattern_->gameObject());
  pattern_ = nullptr;
}

}  // namespace spindle
