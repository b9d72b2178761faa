/*
 * Plays the state-machine scene from turning through painting to the verdict, and checks the
 * current state, the texts on screen and the progress file. The fixture builds the scene on the
 * shared game content and drives it with taps, running frames after each so the queued touches are
 * handled. A passing result comes from clipping the wood straight to the level's profile before
 * the taps begin. The walk to the results has to start in the turning state, since it taps the
 * buttons in their order. A separate test checks the threshold pattern's points without any scene.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "evaluation/accuracy_evaluator.h"
#include "game/play_states.h"
#include "platform/ui/rect_transform.h"
#include "scenes/game_content.h"
#include "scenes/state_machine_scene.h"
#include "support/game_test.h"
#include "turning/vector_ex.h"

namespace {

using spindle::StateMachineScene;

// The state-machine scene, played by touches through the input queue.
class StateMachineSceneTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    engine->screen().Resize(540, 960);
    game = spindle::BuildStateMachineScene(*engine, testing_support::SharedGameContent());
    Frames(2);
  }

  // The progress file lies beside the data folder, so it goes with the test by hand.
  void TearDown() override {
    // The name is appended without a separator: a folder /tmp/abc gives /tmp/abcplayer_data.txt,
    // outside the folder. The error code keeps a file that was never written from throwing.
    std::error_code ec;
    std::filesystem::remove(dataDir.path().string() + "player_data.txt", ec);
  }

  // Taps the middle of the button's rectangle on screen. The assertion leaves this helper alone,
  // so after an inactive button the calling test still runs on, with a failure recorded.
  void TapButton(platform::Button* button) {
    ASSERT_TRUE(button->gameObject().activeInHierarchy()) << button->name();
    const glm::vec2 centre =
        button->gameObject().GetComponent<platform::RectTransform>()->screenRect().center();
    script.Tap(0, centre);
    Frames(3);
  }
  template <class State>
  bool In() const {
    // A null result means another state, so tests check this before they dereference the same
    // cast.
    return dynamic_cast<State*>(game.driver->GetState()) != nullptr;
  }
  // Through the colour and decal phases to the results, painting nothing.
  void ToResults() {
    TapButton(game.turnDone);
    Seconds(1.0);  // the turn to the paint
    // One button ends both phases, the first tap the colour and the second the decal.
    TapButton(game.paintDone);
    TapButton(game.paintDone);
    Seconds(2.5);  // the turn to the results and the pause before the verdict
  }
  // A file that doesn't exist reads as an empty string, which is how a test sees that nothing was
  // saved.
  std::string Progress() const {
    std::ifstream file(dataDir.path().string() + "player_data.txt");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }
  // Cuts away everything outside the level's profile, as a careful hand does with the round
  // chisel: a hundred-odd corners along the profile.
  void CarveToProfile() {
    const auto& profile = testing_support::SharedGameContent().patterns.front().profile;
    spindle::IntPolygon cut;
    // Steps of 0.1 from one end to the other: i = 0 is x = -5, i = 50 is 0 and i = 100 is 5.
    for (int i = 0; i <= 100; ++i) {
      const float x = -5 + 0.1f * static_cast<float>(i);
      // Stands when rounding puts the last x just past the profile's end and no segment matches.
      float r = profile.back().y;
      for (size_t k = 1; k < profile.size(); ++k)
        if (x <= profile[k].x) {
          // Linear between the two neighbouring points: from (-5, 1) to (5, 2), x = 0 would give
          // 1.5.
          r = profile[k - 1].y + (profile[k].y - profile[k - 1].y) * (x - profile[k - 1].x) /
                                     (profile[k].x - profile[k - 1].x);
          break;
        }
      // Mirrored to negative y, so the cut takes what lies farther from the axis than r.
      cut.push_back(spindle::VectorEx::ToVector2i(glm::vec2(x, -r)));
    }
    // These two corners close the outline at y = -3, half a unit beyond both ends, so no sliver
    // stays at the edges. They must follow the left-to-right run in this order or the polygon
    // would cross itself.
    cut.push_back(spindle::VectorEx::ToVector2i(glm::vec2(5.5f, -3)));
    cut.push_back(spindle::VectorEx::ToVector2i(glm::vec2(-5.5f, -3)));
    game.lathe.wood->Clip(cut);
  }

  StateMachineScene game;
};

TEST_F(StateMachineSceneTest, AnUncutBlankFailsAndTheSameLevelComesAgain) {
  ASSERT_TRUE(In<spindle::TurningState>());
  ASSERT_NE(dynamic_cast<spindle::TurningState*>(game.driver->GetState())->chisel(), nullptr);
  ToResults();
  ASSERT_TRUE(In<spindle::EvaluatingState>());
  EXPECT_FALSE(dynamic_cast<spindle::EvaluatingState*>(game.driver->GetState())->PlayerPassed());
  EXPECT_EQ(game.view->verdictText->text, "Not quite");
  TapButton(game.goOn);
  EXPECT_TRUE(In<spindle::TurningState>());
  EXPECT_EQ(spindle::PatternShape::Current(*engine).get(), game.patterns.front());
  EXPECT_EQ(Progress(), "");  // nothing earned, nothing written
}

TEST_F(StateMachineSceneTest, ACloseCarvePaysAndReplayTakesTheLevelBack) {
  // Measured before the cut, to show that the carve alone lifts the accuracy over 0.2.
  const float uncut = spindle::AccuracyEvaluator::CalculateAccuracy(scene());
  CarveToProfile();
  const float carved = spindle::AccuracyEvaluator::CalculateAccuracy(scene());
  EXPECT_LE(uncut, 0.2f);
  EXPECT_GT(carved, 0.2f) << "uncut " << uncut;
  ToResults();
  ASSERT_TRUE(dynamic_cast<spindle::EvaluatingState*>(game.driver->GetState())->PlayerPassed());
  // Worked out from the accuracy before painting, so the equality below also shows that painting
  // doesn't alter the reward.
  const int reward = spindle::EvaluatingState::Reward(carved);
  // The next level is already saved while the verdict is showing, before any button is tapped.
  EXPECT_EQ(Progress(), "{\"levelIndex\":2,\"moneyScore\":" + std::to_string(reward) + "}");
  EXPECT_EQ(game.view->moneyText->text, "$" + std::to_string(reward));
  EXPECT_EQ(game.view->goOnCaption->text, "NEXT LEVEL");

  TapButton(game.replay);
  EXPECT_TRUE(In<spindle::TurningState>());
  EXPECT_EQ(spindle::PatternShape::Current(*engine).get(), game.patterns.front());
  // Replay puts the level back to 1 but leaves the money earned.
  EXPECT_EQ(Progress(), "{\"levelIndex\":1,\"moneyScore\":" + std::to_string(reward) + "}");
}

TEST(ThresholdPatternPointsTest, KeepsTheProfileBetweenZeroRadiusEnds) {
  const spindle::BlankSize blank;
  const auto points = spindle::ThresholdPatternPoints({{-5, 1}, {5, 2}}, blank);
  // Strictly rising x: two points at the same place would fail.
  for (size_t i = 1; i < points.size(); ++i) ASSERT_LT(points[i - 1].x, points[i].x);
  EXPECT_EQ(points.front().y, 0);
  EXPECT_EQ(points.back().y, 0);
  int onBlank = 0;
  for (const glm::vec2& p : points)
    if (p.x >= -5 && p.x <= 5) {
      ++onBlank;
      // The line from (-5, 1) to (5, 2): 1 at the left end, 1.5 in the middle, 2 at the right. A
      // zero radius would fail here, so the two zero ends have to lie outside -5 to 5.
      EXPECT_NEAR(p.y, 1.5f + p.x / 10, 1e-5f);
    }
  EXPECT_EQ(onBlank, 21);
}

}  // namespace
