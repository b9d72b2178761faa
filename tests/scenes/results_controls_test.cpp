// The top bar's controls on the results screen of the game's own scene, tapped as a player
// taps them: nothing of the results card may stand between them and the finger.

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "evaluation/evaluating_panel.h"
#include "export/piece_exporter.h"
#include "platform/ui/rect_transform.h"
#include "presentation/button_setting.h"
#include "support/case_name.h"
#include "support/game_test.h"

namespace {

using spindle::GamePlayController;

struct ResultsCase {
  std::string name;
  float depth;  // of the carved rectangle, against a pattern 1 deep
  bool pass;
};

class ResultsControlsTest : public testing_support::GameTest,
                            public testing::WithParamInterface<ResultsCase> {
 protected:
  ResultsControlsTest() {
    StoreProgress(R"({"rated":true})");  // no rate prompt over the results
    StartGame();
  }

  static std::vector<glm::vec2> Outline(float depth) {
    return {{0, 0}, {0, -depth}, {10, -depth}, {10, 0}};
  }

  // Ends the Paint stage with the piece carved `depth` deep and waits for the results'
  // controls.
  void PlayToResults(float depth, bool pass) {
    for (spindle::PatternContructor* p : game.patterns) p->edgeCollider2D->SetPoints(Outline(1));
    while (GamePlayController::state(*engine) != GamePlayController::State::Paint)
      game.flow->NextState();
    game.flow->NextState();  // colours → decals
    game.lathe.wood->edgeCollider2D->SetPoints(Outline(depth));
    game.flow->NextState();  // the evaluation
    spindle::EvaluatingPanel& panel = *game.evaluation->evaluatingPanel;
    const auto& last = pass ? panel.buttonNext : panel.buttonRetry;
    for (int i = 0; i < 600 && !last->gameObject().activeInHierarchy(); ++i) Frames(1);
    ASSERT_TRUE(last->gameObject().activeInHierarchy());
    ASSERT_TRUE(panel.takesTouches());
  }

  void Tap(const platform::GameObject& target) {
    ASSERT_TRUE(target.activeInHierarchy()) << target.name;
    script.Press(0, target.GetComponent<platform::RectTransform>()->screenRect().center())
        .Release(0);
    Frames(3);
  }
};

TEST_P(ResultsControlsTest, ExportAndTheGearAnswerTapsOverTheResults) {
  PlayToResults(GetParam().depth, GetParam().pass);
  const std::filesystem::path exports = dataDir.path() / "exports";

  Tap(*game.exporter->button);
  for (const char* file : {"level1.obj", "level1.mtl", "level1.png", "level1.stl"})
    EXPECT_TRUE(std::filesystem::exists(exports / file)) << file;
  EXPECT_TRUE(engine->services().toastScreen().isShowing());
  EXPECT_EQ(engine->services().toastScreen().text(), "Piece saved to exports");

  ASSERT_TRUE(game.settings.setting->isClosed);
  Tap(game.settings.button->gameObject());
  EXPECT_FALSE(game.settings.setting->isClosed);
}

INSTANTIATE_TEST_SUITE_P(Results, ResultsControlsTest,
                         testing::Values(ResultsCase{"Pass", 1, true},
                                         ResultsCase{"Fail", 3, false}),
                         testing_support::CaseName());

}  // namespace
