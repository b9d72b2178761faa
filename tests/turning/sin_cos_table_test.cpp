#include "turning/sin_cos_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

using spindle::SinCosTable;

// The wood's default circumference count; the table is process-wide, so every test that needs it
// asks for this count and reads back whichever count won.
constexpr int kWoodSegments = 50;

int Segments() {
  SinCosTable::Calculate(kWoodSegments);
  return SinCosTable::Count() - 1;
}

TEST(SinCosTableTest, FirstCalculateWins) {
  const int n = Segments();
  ASSERT_TRUE(SinCosTable::IsCalculated());
  ASSERT_GE(n, 1);
  std::vector<float> sines;
  for (int i = 0; i <= n; ++i) sines.push_back(SinCosTable::GetSinValue(i));

  SinCosTable::Calculate(n + 7);
  SinCosTable::Calculate(3);
  ASSERT_EQ(SinCosTable::Count(), n + 1);
  for (int i = 0; i <= n; ++i) EXPECT_EQ(SinCosTable::GetSinValue(i), sines[i]) << "entry " << i;
}

TEST(SinCosTableTest, EntriesCoverAFullTurnWithASeam) {
  const int n = Segments();
  for (int i = 0; i <= n; ++i) {
    const double theta = 2 * std::numbers::pi * i / n;
    EXPECT_NEAR(SinCosTable::GetSinValue(i), std::sin(theta), 1e-6) << "entry " << i;
    EXPECT_NEAR(SinCosTable::GetCosValue(i), std::cos(theta), 1e-6) << "entry " << i;
  }
  EXPECT_NEAR(SinCosTable::GetSinValue(n), SinCosTable::GetSinValue(0), 1e-6);
  EXPECT_NEAR(SinCosTable::GetCosValue(n), SinCosTable::GetCosValue(0), 1e-6);
}

// The ring rotation revolves the profile normal with the ring vertex: (0, 1, 0) goes to
// (0, sin θ, cos θ), where the lathe places the vertex, and the axis direction stays put.
TEST(SinCosTableTest, RotationFollowsTheRingVertex) {
  const int n = Segments();
  for (int i = 0; i <= n; ++i) {
    const glm::quat& q = SinCosTable::GetQuaternion(i);
    EXPECT_NEAR(glm::length(q), 1.0f, 1e-6f);
    const glm::vec3 up = q * glm::vec3(0, 1, 0);
    EXPECT_NEAR(up.x, 0.0f, 1e-6f) << "entry " << i;
    EXPECT_NEAR(up.y, SinCosTable::GetSinValue(i), 1e-5f) << "entry " << i;
    EXPECT_NEAR(up.z, SinCosTable::GetCosValue(i), 1e-5f) << "entry " << i;
    const glm::vec3 axis = q * glm::vec3(1, 0, 0);
    EXPECT_NEAR(axis.x, 1.0f, 1e-6f);
    EXPECT_NEAR(glm::length(axis - glm::vec3(1, 0, 0)), 0.0f, 1e-6f);
  }
}

}  // namespace
