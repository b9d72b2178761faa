#include "evaluation/precision_curve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "evaluation/evaluate_controller.h"
#include "platform/physics2d/physics_2d.h"
#include "support/game_test.h"
#include "turning/vector_ex.h"

namespace {

// The accuracy in percent and the reward at $200 for 100 % that an area S scores, before the
// random floor of a very poor carve.
struct Score {
  float accuracy;
  int reward;
};
Score ScoreOf(float s) {
  const float a = spindle::PrecisionCurve().Evaluate(1 - s / 25) * 100;
  return {a, static_cast<int>(a * 0.01 * 200)};
}

TEST(PrecisionCurveTest, PaysForPrecisionAndFailsAnUncarvedBlank) {
  struct Row {
    float s;
    float accuracy;
  };
  const Row rows[] = {
      {0.0f, 100},     // perfect
      {0.1f, 99.3f},   // the autoplay player's carves
      {0.6f, 95.7f},   // careful: within a pixel or two of the outline
      {2.0f, 85.6f},   // fair: five pixels proud
      {6.25f, 58},     // a body sweep that leaves both ends
      {10, 30},        //
      {18.25f, 5.4f},  // the blank as it came (then the random floor: a fail)
      {25, 0},
  };
  for (const Row& r : rows) EXPECT_NEAR(ScoreOf(r.s).accuracy, r.accuracy, 0.1f) << "S " << r.s;
  // Straight between its corners and never falling: more area, never more accuracy.
  for (float s = 0; s < 25; s += 0.05f) ASSERT_GE(ScoreOf(s).accuracy, ScoreOf(s + 0.05f).accuracy);
}

// Carves of the first level's target, made as outlines the way the wood's collider holds them,
// scored as the evaluation scores them.
class FirstLevelCarveTest : public testing_support::GameTest {
 protected:
  FirstLevelCarveTest() { StartGame(); }

  // The target's radius at x, from its collider (x, -r) points.
  float TargetAt(float x) const {
    const std::vector<glm::vec2>& p = game.patterns[0]->edgeCollider2D->points();
    for (size_t i = 1; i < p.size(); ++i)
      if (p[i - 1].x <= x && x <= p[i].x && p[i].x > p[i - 1].x)
        return -(p[i - 1].y + (p[i].y - p[i - 1].y) * (x - p[i - 1].x) / (p[i].x - p[i - 1].x));
    return 0;
  }
  // The area S between the target and a carve of radius `radius(x)` along the blank.
  float AreaOf(const std::function<float(float)>& radius) const {
    std::vector<glm::vec2> outline{{-5, 0}};
    for (float x = -5; x <= 5.001f; x += 0.05f) outline.emplace_back(x, -radius(x));
    outline.emplace_back(5, 0);
    return spindle::EvaluateController::SymmetricDifference(
        spindle::VectorEx::ToPolygon(outline, false),
        spindle::VectorEx::ToPolygon(game.patterns[0]->edgeCollider2D->points(), false));
  }
};

TEST_F(FirstLevelCarveTest, ACarefulCarveScoresFarMoreThanARoughSweep) {
  const float blank = 2.5f;
  // The body cut down to its radius, both ends left as they were.
  const float rough = AreaOf([&](float x) { return x < -4.3f || x > 3.0f ? blank : 1.75f; });
  // The outline followed five pixels (a tenth of a unit) proud, or one and a half.
  const float fair = AreaOf([&](float x) { return std::min(blank, TargetAt(x) + 0.1f); });
  const float careful = AreaOf([&](float x) { return std::min(blank, TargetAt(x) + 0.03f); });
  const float uncut = AreaOf([&](float) { return blank; });
  EXPECT_GE(ScoreOf(careful).accuracy, ScoreOf(rough).accuracy + 15);
  EXPECT_GT(ScoreOf(fair).accuracy, ScoreOf(rough).accuracy);
  EXPECT_GT(ScoreOf(careful).accuracy, ScoreOf(fair).accuracy);
  EXPECT_LE(ScoreOf(uncut).accuracy, 21) << "left to the random floor: a fail";
  EXPECT_GT(ScoreOf(rough).accuracy, 50) << "a rough carve still passes";
}

}  // namespace
