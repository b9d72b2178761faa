#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "evaluation/evaluate_controller.h"
#include "platform/physics2d/physics_2d.h"
#include "scenes/autoplay/carve_plan.h"
#include "scenes/game_content.h"
#include "scenes/lathe.h"
#include "scenes/pattern_library.h"
#include "support/engine_test.h"
#include "turning/chisel.h"
#include "turning/vector_ex.h"
#include "turning/wood_shape_controller.h"

namespace {

using spindle::autoplay::CarvePlan;
using spindle::autoplay::PlanCarve;

// The content files as the game loads them, with the lathe's two chisels, and a bare wood (no
// meshes) to carve ideal pieces on.
class ContentTest : public testing_support::EngineTest {
 protected:
  ContentTest() {
    std::string error;
    content = spindle::LoadGameContent(spindle::DefaultAssetsDir(), error);
    if (!content) {
      ADD_FAILURE() << error;
      return;
    }
    platform::GameObject* root = scene().CreateObject("Root");
    const spindle::Lathe lathe = spindle::BuildLathe(scene(), root->transform(), content->blank);
    for (spindle::Chisel* chisel : lathe.chisels) {
      const auto* collider = chisel->gameObject().GetComponent<platform::PolygonCollider2D>();
      std::vector<glm::vec2> outline;
      for (const glm::vec2& p : collider->points()) outline.push_back(p + collider->offset);
      chisels.push_back(outline);
    }
    root->SetActive(false);  // only the chisels' outlines are wanted

    platform::GameObject* outline = scene().CreateObject("Outline");
    auto* edge = outline->AddComponent<platform::EdgeCollider2D>();
    platform::GameObject* object = scene().CreateObject("Wood");
    object->SetActive(false);
    wood = object->AddComponent<spindle::WoodShapeController>();
    wood->width = content->blank.width;
    wood->height = content->blank.height;
    wood->edgeCollider2D = edge;
    object->SetActive(true);
  }

  // Carves a fresh blank along `plan` as the chisel of `outline` would, one swept hull from
  // each path point to the next (every tenth: the hulls of straight moves are exact), and
  // returns the accuracy fraction the evaluation gives it against `target` (an outline).
  float CarveAndScore(const CarvePlan& plan, const std::vector<glm::vec2>& outline,
                      const std::vector<glm::vec2>& target) {
    wood->InitOrResetState();
    spindle::Chisel blade;
    blade.basePolygon = outline;
    for (size_t from = 0; from + 1 < plan.path.size(); from += 10) {
      const size_t to = std::min(from + 10, plan.path.size() - 1);
      blade.BuildClipPolygon(plan.path[from], plan.path[to]);
      wood->Clip(blade.Polygon());
    }
    const float s = spindle::EvaluateController::SymmetricDifference(
        spindle::VectorEx::ToPolygon(wood->edgeCollider2D->points(), false),
        spindle::VectorEx::ToPolygon(target, false));
    return 1 - s / spindle::EvaluateController::kZeroAccuracyArea;
  }

  std::shared_ptr<const spindle::GameContent> content;
  std::vector<std::vector<glm::vec2>> chisels;  // square, round
  spindle::WoodShapeController* wood = nullptr;
};

TEST_F(ContentTest, EveryLevelFitsTheBlankAndAnIdealCarveOfItPasses) {
  ASSERT_TRUE(content);
  ASSERT_GE(content->patterns.size(), 12u);
  ASSERT_EQ(chisels.size(), 2u);
  const float half = content->blank.width / 2, radius = content->blank.height;
  std::set<std::string> names;
  for (const spindle::PatternOutline& pattern : content->patterns) {
    SCOPED_TRACE(pattern.name);
    EXPECT_TRUE(names.insert(pattern.name).second) << "two patterns share a name";
    const std::vector<glm::vec2>& profile = pattern.profile;
    ASSERT_GE(profile.size(), 2u);
    EXPECT_FLOAT_EQ(profile.front().x, -half);
    EXPECT_FLOAT_EQ(profile.back().x, half);
    for (size_t i = 0; i < profile.size(); ++i) {
      EXPECT_GT(profile[i].y, 0.2f) << "at x " << profile[i].x;
      EXPECT_LE(profile[i].y, radius) << "at x " << profile[i].x;
      if (i > 0) {
        EXPECT_GT(profile[i].x, profile[i - 1].x);
      }
    }

    // The level as the evaluation sees it: the template's collider outline.
    const std::vector<glm::vec2> target = spindle::OutlineOf(profile);
    float best = -1;
    for (const std::vector<glm::vec2>& outline : chisels) {
      const CarvePlan plan = PlanCarve(profile, outline, radius);
      ASSERT_FALSE(plan.path.empty());
      // The plan keeps the blade under the target: nothing of the target is cut away.
      EXPECT_LT(plan.overcutArea, 0.01f);
      best = std::max(best, CarveAndScore(plan, outline, target));
    }
    EXPECT_GE(best, 0.8f);
  }
}

}  // namespace
