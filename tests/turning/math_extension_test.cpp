/*
 * Checks the vector helpers with 3-4-5 triangles, whose results can be worked out by hand, and
 * with zero or tiny vectors, where dividing by the length could give NaN or huge values. The
 * perpendicular has a single test with its inputs inline. Normalising and length limiting are
 * table-driven: each row of a case table reaches the one test body of its suite through GetParam.
 */
#include "turning/math_extension.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/case_name.h"

namespace {

using spindle::MathExtension;

TEST(MathExtensionTest, CrossTurnsAQuarterCounterClockwise) {
  EXPECT_EQ(MathExtension::Cross(glm::vec2(3, 4)), glm::vec2(-4, 3));
  // The turned vector (-4, 3) still has length 5, so the unit normal is (-4/5, 3/5).
  const glm::vec2 unit = MathExtension::CrossWithNormalization(glm::vec2(3, 4));
  EXPECT_FLOAT_EQ(unit.x, -0.8f);
  EXPECT_FLOAT_EQ(unit.y, 0.6f);
  // A segment too short to have a direction gives no normal rather than a huge or NaN one.
  EXPECT_EQ(MathExtension::CrossWithNormalization(glm::vec2(0, 0)), glm::vec2(0, 0));
  // The length is not zero here, so the cutoff must lie above 1e-7; NormalizeOutLength turns this
  // same vector into (1, 0).
  EXPECT_EQ(MathExtension::CrossWithNormalization(glm::vec2(1e-7f, 0)), glm::vec2(0, 0));
}

struct NormalizeCase {
  std::string name;
  // GoogleTest finds this friend by argument-dependent lookup and prints the case name for the
  // parameter instead of its raw bytes.
  friend void PrintTo(const NormalizeCase& c, std::ostream* os) { *os << c.name; }
  glm::vec2 v;
  float length;
  glm::vec2 unit;
};

class NormalizeOutLengthTest : public testing::TestWithParam<NormalizeCase> {};

INSTANTIATE_TEST_SUITE_P(
    Cases, NormalizeOutLengthTest,
    testing::Values(NormalizeCase{"Long", {3, 4}, 5, {0.6f, 0.8f}},
                    NormalizeCase{"Short", {-0.003f, 0.004f}, 0.005f, {-0.6f, 0.8f}},
                    // Lengths the engine would call zero are still normalised here.
                    NormalizeCase{"Tiny", {1e-7f, 0}, 1e-7f, {1, 0}},
                    NormalizeCase{"Zero", {0, 0}, 0, {0, 0}}),
    testing_support::CaseName());

TEST_P(NormalizeOutLengthTest, NormalisesInPlaceAndReturnsTheOldLength) {
  const NormalizeCase& c = GetParam();
  // GetParam returns a const reference and the call overwrites its argument, so it works on a
  // copy.
  glm::vec2 v = c.v;
  EXPECT_FLOAT_EQ(MathExtension::NormalizeOutLength(v), c.length);
  EXPECT_FLOAT_EQ(v.x, c.unit.x);
  EXPECT_FLOAT_EQ(v.y, c.unit.y);
}

struct LimitCase {
  std::string name;
  friend void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }
  glm::vec2 v;
  float limit;
  glm::vec2 expected;
};

class LimitLengthTest : public testing::TestWithParam<LimitCase> {};

INSTANTIATE_TEST_SUITE_P(Cases, LimitLengthTest,
                         testing::Values(LimitCase{"ExactlyAtLimitUnchanged", {3, 4}, 5, {3, 4}},
                                         LimitCase{"LongerScaledDown", {3, 4}, 2.5f, {1.5f, 2}},
                                         LimitCase{"ShorterUnchanged", {-3, 4}, 10, {-3, 4}},
                                         LimitCase{"ZeroLimitStopsTheDrag", {3, -4}, 0, {0, 0}},
                                         LimitCase{"ZeroVectorAtZeroLimit", {0, 0}, 0, {0, 0}}),
                         testing_support::CaseName());

TEST_P(LimitLengthTest, KeepsTheDirection) {
  const LimitCase& c = GetParam();
  // A limit of 2.5 on length 5 halves (3, 4) to (1.5, 2). The zero vector at zero limit must not
  // become 0/0: a NaN would fail both comparisons.
  const glm::vec2 limited = MathExtension::LimitLength(c.v, c.limit);
  EXPECT_FLOAT_EQ(limited.x, c.expected.x);
  EXPECT_FLOAT_EQ(limited.y, c.expected.y);
}

}  // namespace
