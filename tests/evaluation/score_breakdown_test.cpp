// Where a carve's score went: the two differences between piece and target, their areas, the
// picture that shows them, and the best accuracy kept per level.
#include "evaluation/score_breakdown.h"

#include <gtest/gtest.h>

#include "game/user_data.h"
#include "support/game_test.h"
#include "turning/vector_ex.h"

namespace spindle {
namespace {

// A profile's outline as the wood's and the pattern's colliders hold it: below the axis, from
// x0 to x1, `radius` deep.
IntPolygon Block(float x0, float x1, float radius) {
  return VectorEx::ToPolygon(std::vector<glm::vec2>{{x0, 0}, {x0, -radius}, {x1, -radius}, {x1, 0}},
                             false);
}

constexpr platform::Color kOver{1, 0, 0, 1}, kUnder{0, 0, 1, 1};

int Count(const platform::Texture2D& picture, platform::Color color) {
  int n = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      const platform::Color c = picture.GetPixel(x, y);
      n += c.a > 0.5f && std::fabs(c.r - color.r) < 0.01f && std::fabs(c.b - color.b) < 0.01f;
    }
  return n;
}

TEST(ScoreBreakdownTest, OffsetPiecesGiveTheirTwoAreasInTheScoresMeasure) {
  // The score's area measure counts twice the geometric area.
  struct Case {
    const char* name;
    IntPolygon piece;
    float over, under;
  } cases[] = {
      {"the target itself", Block(-5, 5, 2), 0, 0},
      {"half a unit too shallow", Block(-5, 5, 1.5f), 2 * 10 * 0.5f, 0},
      {"half a unit too deep left on", Block(-5, 5, 2.5f), 0, 2 * 10 * 0.5f},
      {"one unit to the right", Block(-4, 6, 2), 2 * 1 * 2, 2 * 1 * 2},
      {"an end cut short", Block(-5, 4, 2), 2 * 1 * 2, 0},
  };
  const IntPolygon target = Block(-5, 5, 2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ScoreBreakdown b = BreakDown(c.piece, target);
    EXPECT_NEAR(b.overArea, c.over, 1e-3f);
    EXPECT_NEAR(b.underArea, c.under, 1e-3f);
    // The picture: 8 pixels a unit over the whole silhouette, the region and its mirror.
    const auto picture = BreakdownPicture(b, -5, 6, 2.5f, 8, kOver, kUnder);
    for (const auto& [color, area] : {std::pair{kOver, c.over}, std::pair{kUnder, c.under}}) {
      if (area == 0)
        EXPECT_EQ(Count(*picture, color), 0);  // not a pixel where the piece is right
      else
        EXPECT_NEAR(Count(*picture, color), area / 2 * 2 * 64, 40);
    }
  }
}

TEST(ScoreBreakdownTest, TheOverCutShowsWhereTheWoodIsMissing) {
  // Too shallow on the left half only: red on the left, above and below the axis.
  const IntPolygon piece = VectorEx::ToPolygon(
      std::vector<glm::vec2>{{-5, 0}, {-5, -1}, {0, -1}, {0, -2}, {5, -2}, {5, 0}}, false);
  const auto picture =
      BreakdownPicture(BreakDown(piece, Block(-5, 5, 2)), -5, 5, 2, 8, kOver, kUnder);
  EXPECT_EQ(picture->GetPixel(20, 2).r, 1.0f);   // left, below the axis, between r 1 and 2
  EXPECT_EQ(picture->GetPixel(20, 29).r, 1.0f);  // its mirror above
  EXPECT_EQ(picture->GetPixel(20, 16).a, 0.0f);  // near the axis the piece is right
  EXPECT_EQ(picture->GetPixel(60, 2).a, 0.0f);   // the right half is right
}

class BestAccuracyTest : public testing_support::GameTest {};

TEST_F(BestAccuracyTest, AnOlderRecordLoadsWithNoneAndTheBestSurvivesARestart) {
  StoreProgress(R"({"level":3,"money":120,"currentSkinId":"wood","unlockedSkinIds":["wood"]})");
  StartGame();
  EXPECT_EQ(progress().level, 3);
  EXPECT_EQ(progress().money, 120);
  EXPECT_EQ(progress().BestAccuracy(3), 0);
  progress().RecordAccuracy(3, 81.5f);
  progress().RecordAccuracy(3, 64);  // a worse try keeps the best
  progress().RecordAccuracy(1, 97);
  UserData::Save(*engine);
  Relaunch();
  StartGame();
  EXPECT_EQ(progress().BestAccuracy(3), 81.5f);
  EXPECT_EQ(progress().BestAccuracy(1), 97);
  EXPECT_EQ(progress().BestAccuracy(2), 0);
  EXPECT_EQ(progress().money, 120);
}

}  // namespace
}  // namespace spindle
