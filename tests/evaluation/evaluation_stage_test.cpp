#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "evaluation/evaluate_controller.h"
#include "evaluation/evaluating_panel.h"
#include "evaluation/evaluating_panel_view.h"
#include "platform/json/json_record.h"
#include "platform/log/log.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "presentation/ui_kit.h"
#include "services/advertise_manager.h"
#include "services/remote_config_controller.h"
#include "shop/cash_info_view.h"
#include "support/analytics_records.h"
#include "support/case_name.h"
#include "support/game_test.h"

namespace {

using spindle::EvaluatingPanel;
using spindle::GamePlayController;

constexpr double kFrameSlack = 2.5 / 60;  // tweens start on the frame after they are made

// The game scene with the results panel wired in, played to the end of the Paint stage with
// outlines whose symmetric difference is known.
class EvaluationStageTest : public testing_support::GameTest {
 protected:
  EvaluationStageTest() { StartWiredGame(); }

  void StartWiredGame(spindle::GameSceneOptions options = {}) {
    client = UseScriptedAds();
    StartGame(options);
    platform::GameObject* canvasObject = scene().CreateObject("ResultsCanvas");
    canvasObject->AddComponent<platform::Canvas>()->sortOrder = 10;
    panel = spindle::BuildEvaluatingPanel(spindle::ui::WidgetKit(scene()),
                                          canvasObject->transform(), *game.flow);
    game.evaluation->evaluatingPanel = panel;
    game.evaluation->materialSpriteDefault = material;
    // The stage's own rules, on its default straight curve (the game's curve has its own test).
    game.evaluation->curve = platform::AnimationCurve::Linear(0, 0, 1, 1);
    ads = spindle::AdvertiseManager::Instance(*engine);
    Frames(1);
  }

  // The advert client starts, and a video loads unless `videos` is false.
  void StartAdverts(bool videos) {
    client->loadsSucceed = videos;
    client->FinishStarting();
    Frames(1);
  }
  // The player watches the video to its end, or closes it early.
  void WatchVideo(bool toTheEnd) {
    ASSERT_EQ(client->rewarded->shows, 1);
    if (toTheEnd) client->rewarded->Raise(&platform::RewardedAd::OnUserEarnedReward);
    client->rewarded->Raise(&platform::RewardedAd::OnAdClosed);
  }

  // A rectangle 10 long and `depth` deep below the axis, closed along it: twice its area is
  // 20 × depth in the area measure the score uses.
  static std::vector<glm::vec2> Outline(float depth) {
    return {{0, 0}, {0, -depth}, {10, -depth}, {10, 0}};
  }

  // Carves the piece `area` (doubled area measure) away from its pattern and ends the Paint
  // stage as the player would: the flow then starts the evaluation.
  void Evaluate(float area) {
    for (spindle::PatternContructor* p : game.patterns) p->edgeCollider2D->SetPoints(Outline(1));
    game.flow->NextState();  // Turn → Sponge
    game.flow->NextState();  // Sponge → Paint
    game.flow->NextState();  // colours → decals
    ASSERT_EQ(GamePlayController::state(*engine), GamePlayController::State::Paint);
    game.lathe.wood->edgeCollider2D->SetPoints(Outline(1 + area / 20));
    game.flow->NextState();  // the evaluation
    ASSERT_TRUE(game.evaluation->enabled());
  }

  // Runs frames until `done` holds, and returns the seconds that took.
  double SecondsUntil(const std::function<bool()>& done, double limit = 5) {
    const double start = engine->time().realtimeSinceStartup();
    while (!done()) {
      if (engine->time().realtimeSinceStartup() - start > limit) {
        ADD_FAILURE() << "still waiting after " << limit << " s";
        break;
      }
      Frames(1);
    }
    return engine->time().realtimeSinceStartup() - start;
  }

  // A finger down and up on the middle of `button`, as the player taps it.
  void Tap(const platform::Ref<platform::Button>& button) {
    const glm::vec2 at =
        button->gameObject().GetComponent<platform::RectTransform>()->screenRect().center();
    script.Press(0, at).Release(0);
    Frames(3);
  }

  // The progress record as the store's file holds it, read as the next run would.
  std::pair<int, int> StoredLevelAndMoney() const {
    platform::PreferenceStore file(engine->prefs().path());
    spindle::UserData record;
    platform::FromJsonOverwrite(file.GetString(spindle::UserData::kPreferenceKey), record);
    return {record.level, record.money};
  }
  // The top bar's level, as the player reads it.
  std::string Title() { return scene().Find("Level")->GetComponent<platform::Text>()->text; }

  static bool Shown(const platform::Ref<platform::Button>& b) {
    return b->gameObject().activeInHierarchy();
  }
  bool PanelUp() const { return panel->gameObject().activeInHierarchy(); }

  std::shared_ptr<platform::Material> material =
      std::make_shared<platform::Material>("Spindle/Sprite");
  EvaluatingPanel* panel = nullptr;
  spindle::AdvertiseManager* ads = nullptr;
  testing_support::ScriptedAdClient* client = nullptr;
};

// How the player leaves the results, after an optional video.
enum class Choice { Next, Replay, Retry, Triple, TripleClosedEarly, TripleNoVideo, Skip };

struct ScoreCase {
  std::string name;
  float area;  // S, the symmetric difference
  int maxRewardedCash;
  float accuracy;  // percent; NAN: the random floor
  float countSeconds;
  bool pass;
  int reward;  // after the count-up
  Choice choice;
  int credited;    // money added when the panel closes
  int levelAfter;  // the level played next (from level 1)
};

class ScoreTableTest : public EvaluationStageTest, public testing::WithParamInterface<ScoreCase> {};

TEST_P(ScoreTableTest, CountsUpRewardsAndCreditsWhenThePanelCloses) {
  const ScoreCase& c = GetParam();
  spindle::RemoteConfigController::values(*engine).maxRewardedCash = c.maxRewardedCash;
  StartAdverts(c.choice != Choice::TripleNoVideo);
  ASSERT_EQ(progress().level, 1);
  const int moneyBefore = progress().money;
  platform::Log::ClearRecent();
  Evaluate(c.area);
  // The result is stored the moment it is scored, level and money together.
  const int levelAfterResult = c.reward > 0 ? 2 : 1;
  EXPECT_EQ(StoredLevelAndMoney(), std::make_pair(levelAfterResult, moneyBefore + c.reward));

  const auto* evaluation = game.evaluation;
  EXPECT_FLOAT_EQ(evaluation->symmetricDifference(), c.area);
  if (std::isnan(c.accuracy)) {
    EXPECT_EQ(evaluation->accuracyPercent(), evaluation->accuracyFloor());
    EXPECT_GE(evaluation->accuracyPercent(), 9);
    EXPECT_LE(evaluation->accuracyPercent(), 21);
  } else {
    EXPECT_FLOAT_EQ(evaluation->accuracyPercent(), c.accuracy);
  }
  const auto completed = testing_support::AnalyticsEvents(dataDir.path(), "level_completed");
  ASSERT_EQ(completed.size(), 1u);
  EXPECT_EQ(completed[0]["params"]["level"].AsString(), "1");

  // The piece moves aside for a second; then the pattern copy stands beside it and the
  // panel opens.
  EXPECT_NEAR(SecondsUntil([&] { return PanelUp(); }), 1.0, kFrameSlack);
  const glm::vec3 target = evaluation->targetPosition;
  EXPECT_NEAR(glm::distance(game.lathe.wood->transform().position(), target), 0, 1e-4f);
  ASSERT_NE(evaluation->pattern(), nullptr);
  EXPECT_NEAR(glm::distance(evaluation->pattern()->transform().position(),
                            glm::vec3(-target.x, target.y, target.z)),
              0, 1e-4f);
  EXPECT_EQ(evaluation->pattern()->rendererTop->sharedMaterial, material);
  EXPECT_EQ(evaluation->pattern()->rendererBot->sharedMaterial, material);

  // Fade, then the accuracy count-up; the level rises only once it has ended.
  const double counted = SecondsUntil([&] { return panel->isDone; });
  EXPECT_NEAR(counted, 0.25 + c.countSeconds, kFrameSlack);
  EXPECT_FALSE(panel->takesTouches() && c.pass);  // a pass still counts the cash
  Frames(1);
  EXPECT_EQ(panel->textAccuracy->text,
            std::to_string(std::lround(evaluation->accuracyPercent())) + "%");
  EXPECT_FLOAT_EQ(panel->imageProgressAccuracy->fillAmount, evaluation->accuracyPercent() * 0.01f);
  EXPECT_EQ(panel->confettiParticleSystem->gameObject().activeInHierarchy(), c.pass);

  if (c.pass) {
    EXPECT_FALSE(Shown(panel->buttonNext));
    EXPECT_NEAR(SecondsUntil([&] { return Shown(panel->buttonNext); }), 1.0, kFrameSlack);
    EXPECT_TRUE(Shown(panel->buttonX3Cash));
    EXPECT_TRUE(Shown(panel->buttonReplay));
    EXPECT_FALSE(Shown(panel->buttonRetry));
    EXPECT_EQ(panel->textRewardCash->text, "$" + std::to_string(c.reward));
  } else {
    EXPECT_TRUE(Shown(panel->buttonRetry));
    EXPECT_TRUE(Shown(panel->buttonSkip));
    EXPECT_FALSE(Shown(panel->buttonNext));
    EXPECT_EQ(panel->textRewardCash->text, "+ $0");
  }
  EXPECT_TRUE(panel->takesTouches());
  EXPECT_EQ(panel->rewardedMoney, c.reward);
  // The top bar shows the level played while REPLAY of it is offered; the reward flies to its
  // cash as the count-up ends, so the cash shows the stored money before any choice is made.
  EXPECT_EQ(Title(), "Level 1");
  spindle::CashInfoView& cash = *spindle::CashInfoView::Instance(*engine);
  EXPECT_EQ(cash.coinsInFlight() > 0, c.reward > 0);
  EXPECT_LT(SecondsUntil([&] { return cash.coinsInFlight() == 0; }), 1.5);
  EXPECT_EQ(cash.shownText(), "$" + std::to_string(moneyBefore + c.reward));

  switch (c.choice) {
    case Choice::Triple:
      Tap(panel->buttonX3Cash);
      EXPECT_FALSE(panel->takesTouches());
      WatchVideo(true);
      Tap(panel->buttonNext);  // ignored until the reward has counted up
      EXPECT_TRUE(PanelUp());
      // The reward comes 0.2 s after the video, then counts up for 0.8 s.
      EXPECT_NEAR(SecondsUntil([&] { return panel->takesTouches(); }), 1.0 - 3.0 / 60,
                  kFrameSlack);
      EXPECT_FALSE(Shown(panel->buttonX3Cash));
      EXPECT_EQ(panel->textRewardCash->text, "$" + std::to_string(3 * c.reward));
      EXPECT_EQ(panel->rewardedMoney, 3 * c.reward);
      EXPECT_EQ(StoredLevelAndMoney(), std::make_pair(2, moneyBefore + 3 * c.reward));
      // The tripling flies in too, before the player moves on.
      EXPECT_GT(cash.coinsInFlight(), 0);
      EXPECT_LT(SecondsUntil([&] { return cash.coinsInFlight() == 0; }), 1.5);
      EXPECT_EQ(cash.shownText(), "$" + std::to_string(moneyBefore + 3 * c.reward));
      Tap(panel->buttonNext);
      break;
    case Choice::TripleClosedEarly:
    case Choice::TripleNoVideo:
      // As after a failed video: touches again, the reward and the control unchanged.
      Tap(panel->buttonX3Cash);
      if (c.choice == Choice::TripleClosedEarly) {
        EXPECT_FALSE(panel->takesTouches());
        WatchVideo(false);
        Seconds(0.5);
      }
      EXPECT_TRUE(panel->takesTouches());
      EXPECT_TRUE(Shown(panel->buttonX3Cash));
      EXPECT_EQ(panel->rewardedMoney, c.reward);
      EXPECT_EQ(panel->textRewardCash->text, "$" + std::to_string(c.reward));
      Tap(panel->buttonNext);
      break;
    case Choice::Skip:
      Tap(panel->buttonSkip);  // the video, then the next level once its reward comes
      WatchVideo(true);
      EXPECT_TRUE(PanelUp());
      Seconds(0.25);
      break;
    case Choice::Next:
      Tap(panel->buttonNext);
      break;
    case Choice::Replay:
      Tap(panel->buttonReplay);
      break;
    case Choice::Retry:
      Tap(panel->buttonRetry);
      break;
  }

  // The choice started a level: the panel closed and paid.
  EXPECT_FALSE(PanelUp());
  EXPECT_FALSE(game.evaluation->enabled());
  EXPECT_EQ(GamePlayController::state(*engine), GamePlayController::State::Turn);
  EXPECT_EQ(progress().money - moneyBefore, c.credited);
  EXPECT_EQ(StoredLevelAndMoney(), std::make_pair(c.levelAfter, progress().money));
  EXPECT_EQ(Title(), "Level " + std::to_string(c.levelAfter));
  // The cash showed the credit already: nothing more flies in when the panel closes.
  EXPECT_EQ(cash.coinsInFlight(), 0);
  EXPECT_EQ(cash.shownText(), "$" + std::to_string(progress().money));
  EXPECT_EQ(progress().level, c.levelAfter);
  EXPECT_EQ(evaluation->pattern(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScoreTableTest,
    testing::Values(ScoreCase{"PerfectCarve", 0, 200, 100, 1.5f, true, 200, Choice::Next, 200, 2},
                    ScoreCase{"S10", 10, 200, 60, 1.2f, true, 120, Choice::Next, 120, 2},
                    ScoreCase{"S10Replayed", 10, 200, 60, 1.2f, true, 120, Choice::Replay, 120, 1},
                    // Exactly 50 % is not a pass.
                    ScoreCase{"S12_5", 12.5f, 200, 50, 1, false, 0, Choice::Retry, 0, 1},
                    ScoreCase{"FarOff", 40, 200, NAN, 1, false, 0, Choice::Retry, 0, 1},
                    // A pass worth nothing shows the pass controls but does not advance.
                    ScoreCase{"RewardTruncatedToZero", 10, 1, 60, 1.2f, true, 0, Choice::Next, 0,
                              1},
                    ScoreCase{"Tripled", 6.25f, 200, 75, 1.5f, true, 150, Choice::Triple, 450, 2},
                    ScoreCase{"TripleVideoClosedEarly", 6.25f, 200, 75, 1.5f, true, 150,
                              Choice::TripleClosedEarly, 150, 2},
                    ScoreCase{"TripleWithNoVideo", 6.25f, 200, 75, 1.5f, true, 150,
                              Choice::TripleNoVideo, 150, 2},
                    ScoreCase{"Skipped", 12.5f, 200, 50, 1, false, 0, Choice::Skip, 0, 2}),
    testing_support::CaseName());

// However the run ends once the figures are up (quit, or killed with no chance to save), the
// next run finds this level's money with its level.
TEST_F(EvaluationStageTest, ResultIsStoredWhetherTheGameQuitsOrIsKilledBeforeThePanelCloses) {
  for (const int level : {1, 2}) {
    const bool quits = level == 1;  // then killed
    SCOPED_TRACE(quits ? "quit" : "killed");
    Evaluate(10);  // 60 %: $120
    SecondsUntil([&] { return Shown(panel->buttonReplay); });
    EXPECT_EQ(Title(), "Level " + std::to_string(level));
    if (quits) engine->Quit();
    EXPECT_EQ(StoredLevelAndMoney(), std::make_pair(level + 1, 120 * level));
    if (!quits) break;
    // The quit's own save changes nothing of it, and the relaunch plays level 2 with $120.
    Relaunch();
    StartWiredGame();
    EXPECT_EQ(progress().level, 2);
    EXPECT_EQ(progress().money, 120);
    EXPECT_EQ(spindle::CashInfoView::Instance(*engine)->shownText(), "$120");
    EXPECT_EQ(Title(), "Level 2");
    progress().rated = true;  // no rate prompt on leaving this Turn stage
  }
}

// A pass worth nothing leaves the level where it was; replay plays that level, not the one
// below it.
TEST_F(EvaluationStageTest, ReplayAfterAPassWorthNothingPlaysTheSameLevel) {
  spindle::RemoteConfigController::values(*engine).maxRewardedCash = 1;
  progress().level = 3;
  game.flow->PlayLevel();
  Evaluate(10);
  SecondsUntil([&] { return Shown(panel->buttonReplay); });
  EXPECT_EQ(panel->rewardedMoney, 0);
  Tap(panel->buttonReplay);
  EXPECT_EQ(GamePlayController::state(*engine), GamePlayController::State::Turn);
  EXPECT_EQ(progress().level, 3);
  EXPECT_EQ(Title(), "Level 3");
  EXPECT_EQ(StoredLevelAndMoney(), std::make_pair(3, 0));
}

TEST_F(EvaluationStageTest, FloorIsDrawnAfreshEachEvaluationAndFollowsTheSeed) {
  StartAdverts(false);
  std::vector<float> floors;
  for (uint32_t seed : {7u, 7u, 8u}) {
    game.evaluation->SeedRandom(seed);
    Evaluate(40);
    floors.push_back(game.evaluation->accuracyPercent());
    SecondsUntil([&] { return Shown(panel->buttonRetry); });
    Tap(panel->buttonRetry);
    ASSERT_FALSE(PanelUp());
  }
  EXPECT_EQ(floors[0], floors[1]);
  EXPECT_NE(floors[0], floors[2]);
}

// Each run draws its own floor for the same poor carve; a seed makes two runs draw alike.
TEST_F(EvaluationStageTest, FloorDiffersBetweenRunsUnlessSeeded) {
  auto floorOfARun = [&](std::optional<uint32_t> seed) {
    Relaunch();
    StartWiredGame({.seed = seed});
    Evaluate(40);
    return game.evaluation->accuracyPercent();
  };
  EXPECT_NE(floorOfARun(std::nullopt), floorOfARun(std::nullopt));
  EXPECT_EQ(floorOfARun(5), floorOfARun(5));
}

TEST_F(EvaluationStageTest, PieceSpinsAboutTheVerticalWhileEvaluated) {
  Evaluate(0);
  const glm::quat before = game.lathe.wood->transform().localRotation();
  Seconds(0.5);
  const glm::quat turn = game.lathe.wood->transform().localRotation() * glm::inverse(before);
  EXPECT_NEAR(glm::degrees(glm::angle(turn)), 80 * 0.5, 1.5);
  EXPECT_NEAR(std::fabs(glm::axis(turn).y), 1, 1e-3);
}

}  // namespace
