#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "evaluation/evaluate_controller.h"
#include "platform/ui/ui_raycast.h"
#include "scenes/autoplay/autoplay_player.h"
#include "scenes/autoplay/carve_plan.h"
#include "support/game_test.h"
#include "support/temp_dir.h"
#include "turning/vector_ex.h"

namespace {

using spindle::autoplay::AutoplayPlayer;

// The game scene on a screen so small that the finger cannot follow the whole carve in one
// drag, the autoplay player as its input, and the frames run until the player has carved.
class AutoplayPlayerTest : public testing_support::GameTest {
 protected:
  void CarveFirstLevel() {
    engine->screen().Resize(120, 214);
    StartGame({.patternLimit = 1});
    spindle::autoplay::AutoplayOptions options;
    options.onStage = [this](int, const std::string& stage) {
      if (stage == "turn") carved = true;
    };
    player = std::make_unique<AutoplayPlayer>(*engine, game, options);
    engine->SetInputSource(player.get());
    for (int frame = 0; frame < 60 * 60 && !carved && !player->finished(); ++frame) {
      Frames(1);
      // Every finger that comes down while carving: where it landed (the look at the settings
      // panel before the first carve presses its widgets on purpose).
      for (const platform::Touch& touch : engine->input().touches())
        if (touch.phase == platform::TouchPhase::Began && !carved && !OnSettings(touch.position))
          presses.push_back(touch.position);
    }
  }

  bool OnSettings(glm::vec2 pixel) {
    const platform::GameObject* hit = platform::RaycastUi(scene(), pixel).object;
    return hit && hit->transform().IsChildOf(game.settings.setting->transform());
  }

  std::unique_ptr<AutoplayPlayer> player;
  bool carved = false;
  std::vector<glm::vec2> presses;
};

TEST_F(AutoplayPlayerTest, CarvesTheTargetThroughTouchesAloneRegrippingNearTheScreensEdge) {
  CarveFirstLevel();
  ASSERT_TRUE(carved) << player->stuckReason();
  // The carve did not fit in one drag; no press started on a widget (it would move nothing).
  EXPECT_GE(presses.size(), 2u);
  for (const glm::vec2& p : presses)
    EXPECT_FALSE(platform::RaycastUi(scene(), p)) << p.x << ", " << p.y;

  // Close to the target everywhere (the symmetric difference counts wood left and target cut
  // away alike): no move was lost or cut too deep on the way, also across the regrips.
  const auto carvedOutline =
      spindle::VectorEx::ToPolygon(game.lathe.wood->edgeCollider2D->points(), false);
  const auto target =
      spindle::VectorEx::ToPolygon(game.patterns[0]->edgeCollider2D->points(), false);
  EXPECT_LT(spindle::EvaluateController::SymmetricDifference(carvedOutline, target), 0.05f);
}

// What one run of the autoplay player on a fresh data folder leaves: the carved piece as the
// results show it, and the stored record once the game has quit.
struct RunOutcome {
  spindle::IntPolygon piece;
  std::string record;
};

RunOutcome PlayOneLevel(uint32_t seed) {
  testing_support::TempDir data;
  RunOutcome outcome;
  {
    platform::EngineSettings settings;
    settings.dataPath = data.path();
    platform::Engine engine(settings);
    engine.screen().Resize(270, 480);
    const spindle::GameScene game = spindle::BuildGameScene(
        engine, testing_support::SharedGameContent(), {.patternLimit = 1, .seed = seed});
    spindle::autoplay::AutoplayOptions options;
    options.onLevel = [&](const spindle::autoplay::LevelResult&) {
      outcome.piece = game.lathe.wood->polygon().value_or(spindle::IntPolygon{});
    };
    AutoplayPlayer player(engine, game, options);
    engine.SetInputSource(&player);
    for (int frame = 0; frame < 60 * 60 * 4 && !player.finished(); ++frame) engine.Frame(1.0 / 60);
    EXPECT_FALSE(player.stuck()) << player.stuckReason();
    engine.Quit();
    outcome.record = engine.prefs().GetString(spindle::UserData::kPreferenceKey);
  }
  return outcome;
}

// The same touches and seed from a fresh data folder give the same game, bit for bit.
TEST(AutoplayDeterminism, SameTouchesAndSeedGiveTheSamePieceAndRecord) {
  const RunOutcome first = PlayOneLevel(11);
  const RunOutcome second = PlayOneLevel(11);
  ASSERT_GT(first.piece.size(), 4u);
  EXPECT_EQ(first.piece, second.piece);
  EXPECT_NE(first.record.find("\"level\":2"), std::string::npos) << first.record;
  EXPECT_EQ(first.record, second.record);
}

TEST(AutoplayReading, FirstNumberReadsThePanelsFigures) {
  const struct {
    const char* text;
    std::optional<int> number;
  } cases[] = {{"87%", 87},      {"$174", 174},      {"+ $0", 0},
               {"Level 12", 12}, {"", std::nullopt}, {"NEXT", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(spindle::autoplay::FirstNumber(c.text), c.number) << c.text;
}

}  // namespace
