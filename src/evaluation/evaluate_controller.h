#pragma once

#include <cstdint>
#include <memory>
#include <random>

#include <glm/vec3.hpp>

#include "evaluation/evaluating_panel.h"
#include "evaluation/pattern_contructor.h"
#include "evaluation/score_breakdown.h"
#include "evaluation/score_breakdown_view.h"
#include "platform/animation/animation_curve.h"
#include "platform/render/material.h"
#include "platform/scene/component.h"
#include "turning/wood_shape_controller.h"

namespace spindle {

// The evaluation stage: scores the carved outline against the level's pattern by the area of
// their symmetric difference, moves the piece aside and spins it, places a copy of the pattern
// beside it, reports the level and opens the results panel. The result is credited to the
// player's record as soon as it is scored; disabling the stage (every level start) closes the
// panel.
//
// The scene sets `evaluatingPanel` and `materialSpriteDefault` (and may set `curve`,
// `targetPosition`, `rotateSpeed`); the level flow writes `woodShapeController` and
// `patternPrefab` before StartLevel. The wood needs its edge collider and the pattern template
// its edge collider and both renderers.
class EvaluateController : public platform::Component {
 public:
  // Written by the level flow before StartLevel: the carved piece (its edge collider's points
  // are the carved outline) and the level's pattern template (scored as it is, not a copy).
  platform::Ref<WoodShapeController> woodShapeController;
  platform::Ref<PatternContructor> patternPrefab;
  // Given to both halves of the pattern copy placed beside the piece.
  std::shared_ptr<platform::Material> materialSpriteDefault;
  // Maps the closeness 1 − S / 25 to the accuracy fraction.
  platform::AnimationCurve curve = platform::AnimationCurve::Linear(0, 0, 1, 1);
  // Where the piece moves for the results; the pattern copy goes to the mirror position.
  glm::vec3 targetPosition{3.0f, 1.75f, 0.0f};
  float targetScale = 1;  // of the piece and its pattern, so both fit above the results card
  float rotateSpeed = 80;  // degrees per second about the vertical axis
  platform::Ref<EvaluatingPanel> evaluatingPanel;
  // The legend of where the score went; may be left empty.
  platform::Ref<ScoreBreakdownView> breakdownView;

  // Area units (of the doubled area measure) at which the accuracy reaches 0 %.
  static constexpr float kZeroAccuracyArea = 25;
  // A poor carve shows a random accuracy between these (percent), never less.
  static constexpr float kFloorMin = 9, kFloorMax = 21;

  void Initialize() {}
  void StartLevel();

  // The random floor draws from this stream; the scene seeds it once per run (the same seed
  // and input score the same).
  void SeedRandom(uint32_t seed) { random_.seed(seed); }

  // What the last StartLevel computed, for the log and for tests.
  float symmetricDifference() const { return symmetricDifference_; }
  float accuracyFloor() const { return accuracyFloor_; }
  float accuracyPercent() const { return accuracyPercent_; }
  // The two differences behind the last StartLevel's score.
  const ScoreBreakdown& breakdown() const { return breakdown_; }
  // The accuracy that `curve` gives a symmetric difference, before the random floor.
  float CurveAccuracyPercent(float symmetricDifference) const;
  // The pattern copy beside the piece; empty before the move has ended.
  PatternContructor* pattern() const { return pattern_.get(); }

  // The area of the symmetric difference of two outlines, as two clipping differences summed
  // in VectorEx::Area's (doubled) measure.
  static float SymmetricDifference(const IntPolygon& p, const IntPolygon& q);

 protected:
  void VisitRefs(platform::RefVisitor& visit) override {
    visit(woodShapeController, patternPrefab, evaluatingPanel, pattern_);
  }
  void Update() override;
  void OnDisable() override;

 private:
  void Place();
  void ShowBreakdown();
  // The x range and the largest |y| of both polygons: (left, right, radius).
  static glm::vec3 Extent(const IntPolygon& p, const IntPolygon& q);

  platform::Ref<PatternContructor> pattern_;
  std::mt19937 random_{20240917u};
  float symmetricDifference_ = 0;
  float accuracyFloor_ = 0;
  float accuracyPercent_ = 0;
  ScoreBreakdown breakdown_;
  std::shared_ptr<platform::Texture2D> picture_;  // the breakdown over the whole silhouette
  float pictureLeft_ = 0, pictureRight_ = 0;
  float previousBest_ = 0;  // the level's best accuracy before this one
  uint64_t moveTween_ = 0;
  uint64_t scaleTween_ = 0;
};

}  // namespace spindle
