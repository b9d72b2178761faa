/*
 * Scores a carved outline against a level's pattern and stages the result. StartLevel does the
 * scoring, puts the accuracy in the player's record and starts the tweens that move and scale the
 * piece. When the move ends, Place sets a copy of the pattern opposite the piece, has
 * ShowBreakdown draw the differences on it and opens the panel. The members filled by StartLevel
 * carry the result over that delay, so Place computes no score of its own. OnDisable stops the
 * tweens and removes the copy, whichever step the stage has reached.
 */
#include "evaluation/evaluate_controller.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "game/game_play_controller.h"
#include "game/user_data.h"
#include "platform/engine.h"
#include "platform/log/log.h"
#include "platform/physics2d/edge_collider_2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene.h"
#include "services/firebase_controller.h"
#include "turning/vector_ex.h"

namespace spindle {
namespace {

// Shared by the move and the scale, so the piece reaches its place and its size together.
constexpr float kMoveSeconds = 1;

constexpr int kPicturePixelsPerUnit = 64;  // as the pattern's own silhouette

}  // namespace

// Goes through the same BreakDown as StartLevel, so both give the same number for the same
// outlines.
float EvaluateController::SymmetricDifference(const IntPolygon& p, const IntPolygon& q) {
  return BreakDown(p, q).SymmetricDifference();
}

void EvaluateController::StartLevel() {
  assert(woodShapeController && woodShapeController->edgeCollider2D &&
         "EvaluateController needs the wood and its edge collider");
  assert(patternPrefab && patternPrefab->edgeCollider2D &&
         "EvaluateController needs the pattern template and its edge collider");

  const IntPolygon carved =
      VectorEx::ToPolygon(woodShapeController->edgeCollider2D->points(), false);
  const IntPolygon target = VectorEx::ToPolygon(patternPrefab->edgeCollider2D->points(), false);
  breakdown_ = BreakDown(carved, target);
  symmetricDifference_ = breakdown_.SymmetricDifference();
  platform::Log::Info("evaluation: symmetric difference {} (cut too deep {}, left on {})",
                      symmetricDifference_, breakdown_.overArea, breakdown_.underArea);
  const glm::vec3 extent = Extent(carved, target);
  // Kept for ShowBreakdown, which runs after the move and needs the x range to centre the picture.
  pictureLeft_ = extent.x;
  pictureRight_ = extent.y;
  picture_ = BreakdownPicture(breakdown_, extent.x, extent.y, extent.z, kPicturePixelsPerUnit,
                              kOverCutColor, kUnderCutColor);

  const float a = CurveAccuracyPercent(symmetricDifference_);
  // Both ends included: 32 random bits over their whole range.
  const double unit = static_cast<double>(random_()) / static_cast<double>(std::mt19937::max());
  // One number is drawn per evaluation even when the floor is not needed, so the stream advances
  // equally for good and poor carves. A unit of 0.5 gives a floor of 15.
  accuracyFloor_ = static_cast<float>(kFloorMin + (kFloorMax - kFloorMin) * unit);
  // The floor stays far below 100, as clamp needs, and below the panel's pass mark of 50, so it
  // can't turn a fail into a pass. The upper bound holds back a scene-set curve that rises above
  // 1.
  accuracyPercent_ = std::clamp(a, accuracyFloor_, 100.0f);
  // The result is known: it reaches the record now, before anything is shown of it.
  const int32_t playedLevel = UserData::Current(engine())->level;
  // Has to be read before RecordAccuracy, or the legend could compare this result with itself.
  previousBest_ = UserData::Current(engine())->BestAccuracy(playedLevel);
  UserData::Current(engine())->RecordAccuracy(playedLevel, accuracyPercent_);  // saved with the result
  // A pass can move the player on to the next level in this call. The event below therefore uses
  // playedLevel, copied beforehand, and not the record's current level.
  if (evaluatingPanel) evaluatingPanel->RecordResult(accuracyPercent_);

  // The callback runs a second later, so it tests that the stage still exists and is enabled
  // before it places anything.
  platform::Ref<EvaluateController> self(this);
  moveTween_ = engine()
                   .tweens()
                   .Move(woodShapeController->transform(), targetPosition, kMoveSeconds)
                   .OnComplete([self] {
                     if (self && self->isActiveAndEnabled()) self->Place();
                   })
                   .id();
  scaleTween_ =
      engine().tweens().Scale(woodShapeController->transform(), targetScale, kMoveSeconds).id();

  const double now = engine().time().realtimeSinceStartup();
  FirebaseController::Instance(engine())->LogEventLevelComplete(
      playedLevel, accuracyPercent_,
      static_cast<float>(now - GamePlayController::timeStart(engine())), false);
}

void EvaluateController::Place() {
  // The template itself stays unchanged: position, scale and materials are set on this copy.
  pattern_ = engine().scene().Instantiate(*patternPrefab);
  platform::Transform& t = pattern_->transform();
  t.SetLocalEulerAngles({0, 0, 90});
  // Only x changes sign: with the default target the piece goes to (3, 1.75, 0) and the copy to
  // (-3, 1.75, 0).
  t.SetLocalPosition({-targetPosition.x, targetPosition.y, targetPosition.z});
  // Multiplies the template's own scale, whereas the piece is tweened to targetScale itself.
  t.SetLocalScale(t.localScale() * targetScale);
  if (pattern_->rendererBot) pattern_->rendererBot->sharedMaterial = materialSpriteDefault;
  if (pattern_->rendererTop) pattern_->rendererTop->sharedMaterial = materialSpriteDefault;

  ShowBreakdown();
  evaluatingPanel->gameObject().SetActive(true);
  evaluatingPanel->accuracyPercent = accuracyPercent_;
  evaluatingPanel->Show();
}

float EvaluateController::CurveAccuracyPercent(float symmetricDifference) const {
  // With the default linear curve, a difference of 10 gives 1 - 10 / 25 = 0.6, so 60 percent.
  // Above 25 the curve's input is negative; StartLevel clamps what comes out.
  return curve.Evaluate(1 - symmetricDifference / kZeroAccuracyArea) * 100;
}

glm::vec3 EvaluateController::Extent(const IntPolygon& p, const IntPolygon& q) {
  // Starts as an inverted range, so the first vertex replaces both ends. Vertices (-4, 2) and (6,
  // -3) give left -4, right 6 and radius 3; without vertices left stays above right.
  glm::vec3 extent{INFINITY, -INFINITY, 0};  // left, right, radius
  for (const IntPolygon* polygon : {&p, &q})
    for (const glm::vec2 v : VectorEx::ToVector2Array(*polygon, false, false))
      extent = {std::min(extent.x, v.x), std::max(extent.y, v.x),
                std::max(extent.z, std::fabs(v.y))};
  return extent;
}

// The differences drawn over the pattern copy, whose outline they were computed in, and named
// in the legend.
void EvaluateController::ShowBreakdown() {
  if (picture_ && pattern_) {
    platform::GameObject* object =
        engine().scene().CreateObject("Breakdown", &pattern_->transform());
    auto* renderer = object->AddComponent<platform::SpriteRenderer>();
    // Must be the scale the picture was made with in StartLevel, or the coloured areas would not
    // match the outline's size.
    renderer->sprite = platform::Sprite::Whole(picture_, static_cast<float>(kPicturePixelsPerUnit));
    renderer->sharedMaterial = std::make_shared<platform::Material>("Spindle/Sprite");
    renderer->sortingOrder = 5;  // over both halves of the silhouette
    // Only x needs averaging, as the radius covers both sides of y = 0. A range of -4 to 6 puts
    // the centre at 1.
    const glm::vec2 centre{(pictureLeft_ + pictureRight_) / 2, 0};
    object->transform().SetLocalPosition({centre, -0.01f});
  }
  if (breakdownView)
    breakdownView->Show(breakdown_.overArea, breakdown_.underArea, accuracyPercent_, previousBest_);
}

void EvaluateController::Update() {
  if (!woodShapeController) return;
  platform::Transform& t = woodShapeController->transform();
  // Scaled by the frame time, so the speed doesn't depend on the frame rate: 80 degrees per second
  // is a full turn in 4.5 seconds.
  const float degrees = rotateSpeed * engine().time().deltaTime();
  // About the vertical of the parent space: the turn comes after the current rotation.
  t.SetLocalRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)) * t.localRotation());
}

void EvaluateController::OnDisable() {
  // The scene going away has nothing to credit (progress was saved when the game quit).
  if (gameObject().destroyRequested()) return;
  // A level left mid-evaluation does not place the pattern later.
  engine().tweens().Kill(moveTween_);
  engine().tweens().Kill(scaleTween_);
  if (evaluatingPanel) evaluatingPanel->Close();
  if (pattern_) engine().scene().Destroy(&pattern_->gameObject());
  // Makes pattern() empty again until the next Place.
  pattern_ = nullptr;
}

}  // namespace spindle
