#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "scenes/autoplay/carve_plan.h"
#include "turning/turning_shape_creator.h"

namespace {

using spindle::autoplay::CarvePlan;
using spindle::autoplay::PlanCarve;

const std::vector<glm::vec2> kSquare{{-0.25f, 0}, {0.25f, 0}, {0.25f, 2.4f}, {-0.25f, 2.4f}};
const std::vector<glm::vec2> kRound =
    spindle::TurningShapeCreator::Outline({0, 0}, 10, 0.5f, 2.15f);

TEST(CarvePlan, FollowsAFlatTargetWithTheCuttingEdgeOnItFromBesideOneEndToBesideTheOther) {
  const std::vector<glm::vec2> flat{{-5, 1.5f}, {5, 1.5f}};
  for (const auto* outline : {&kSquare, &kRound}) {
    const CarvePlan plan = PlanCarve(flat, *outline, 2.5f);
    ASSERT_FALSE(plan.path.empty());
    EXPECT_LT(plan.path.front().x, -5.25f);  // clear of the wood's left end
    EXPECT_GT(plan.path.back().x, 5.25f);
    // Wherever the blade's middle is over the wood, its top is on the target.
    for (const glm::vec2& p : plan.path) {
      if (std::abs(p.x) <= 5) {
        EXPECT_NEAR(p.y + 2.4f, -1.5f, 1e-5f) << p.x;
      }
    }
    EXPECT_NEAR(plan.uncutArea, 0, 1e-3f);
    EXPECT_NEAR(plan.overcutArea, 0, 1e-3f);
  }
}

TEST(CarvePlan, NeverCutsIntoAGrooveNarrowerThanTheBladeAndTheRoundNoseReachesDeeper) {
  // A V groove 0.4 wide and 0.5 deep in a flat target: neither blade fits in it.
  const std::vector<glm::vec2> groove{
      {-5, 1.5f}, {-0.2f, 1.5f}, {0, 1.0f}, {0.2f, 1.5f}, {5, 1.5f}};
  const CarvePlan square = PlanCarve(groove, kSquare, 2.5f);
  const CarvePlan round = PlanCarve(groove, kRound, 2.5f);
  EXPECT_LT(square.overcutArea, 1e-3f);
  EXPECT_LT(round.overcutArea, 1e-3f);
  // The square blade leaves the whole groove (0.1); the round one reaches part of it.
  EXPECT_NEAR(square.uncutArea, 0.1f, 0.01f);
  EXPECT_GT(round.uncutArea, 0.01f);
  EXPECT_LT(round.uncutArea, square.uncutArea * 0.9f);
}

TEST(CarvePlan, ProfileFromOutlineDropsTheAxisCornersAndTurnsDepthIntoRadius) {
  const std::vector<glm::vec2> outline{{-5, 0}, {-5, -1}, {0, -2}, {5, -0.5f}, {5, 0}};
  EXPECT_EQ(spindle::autoplay::ProfileFromOutline(outline),
            (std::vector<glm::vec2>{{-5, 1}, {0, 2}, {5, 0.5f}}));
}

}  // namespace
