#include <gtest/gtest.h>

#include "platform/animation/animation_curve.h"

namespace {

using platform::AnimationCurve;
using platform::Keyframe;

TEST(AnimationCurveTest, LinearCurveIsExactInsideAndConstantOutside) {
  const AnimationCurve line = AnimationCurve::Linear(0, 0, 1, 1);
  // Exact, not merely near: scores are truncated after this curve (0.6 must not become
  // 0.59999996 and cost a coin).
  for (float t : {0.0f, 0.1f, 0.25f, 0.5f, 0.6f, 0.75f, 0.9f, 1.0f}) EXPECT_EQ(line.Evaluate(t), t);
  EXPECT_EQ(line.Evaluate(-3), 0);
  EXPECT_EQ(line.Evaluate(7), 1);

  const AnimationCurve down = AnimationCurve::Linear(2, 10, 4, 0);
  EXPECT_EQ(down.Evaluate(3), 5);
  EXPECT_EQ(down.Evaluate(0), 10);
  EXPECT_EQ(down.Evaluate(5), 0);
}

TEST(AnimationCurveTest, TangentsShapeTheHermiteSegment) {
  // Flat ends: the smooth step 3s² − 2s³.
  const AnimationCurve ease({{0, 0, 0, 0}, {1, 1, 0, 0}});
  EXPECT_FLOAT_EQ(ease.Evaluate(0.25f), 0.15625f);
  EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
  EXPECT_FLOAT_EQ(ease.Evaluate(0.75f), 0.84375f);
  // Leaving the first key at slope 2 lifts the middle: (s³ − 2s² + s)·2 + 3s² − 2s³ at 0.5.
  const AnimationCurve steep({{0, 0, 0, 2}, {1, 1, 0, 0}});
  EXPECT_FLOAT_EQ(steep.Evaluate(0.5f), 0.75f);
  // Tangents scale with the segment's duration: the same shape stretched over 0..4.
  const AnimationCurve stretched({{0, 0, 0, 0.5f}, {4, 1, 0, 0}});
  EXPECT_FLOAT_EQ(stretched.Evaluate(2), 0.75f);
}

TEST(AnimationCurveTest, SeveralKeysInAnyOrder) {
  AnimationCurve curve({{2, 4, 0, 0}, {0, 0, 0, 0}, {1, 2, 0, 0}});
  ASSERT_EQ(curve.length(), 3);
  EXPECT_EQ(curve.Evaluate(0), 0);
  EXPECT_EQ(curve.Evaluate(1), 2);
  EXPECT_EQ(curve.Evaluate(2), 4);
  EXPECT_FLOAT_EQ(curve.Evaluate(1.5f), 3);  // smooth step between 2 and 4
  EXPECT_EQ(curve.Evaluate(9), 4);

  curve.AddKey({1, 1, 0, 0});  // replaces the key at 1
  curve.AddKey({3, 0, 0, 0});
  ASSERT_EQ(curve.length(), 4);
  EXPECT_EQ(curve.Evaluate(1), 1);
  EXPECT_EQ(curve.Evaluate(5), 0);

  EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0);
  EXPECT_EQ(AnimationCurve({{1, 7, 0, 0}}).Evaluate(-1), 7);
}

}  // namespace
