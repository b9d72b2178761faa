/*
 * Plays levels by calling the flow object's stage and button methods, and reads back the state,
 * the enabled stage controllers, the stored progress and the logged analytics. Tests that need a
 * certain level store a record before StartGame, because the scene takes its level from it. Four
 * calls of Next lead from Turn to the evaluation, as Paint takes two, unless the rate prompt holds
 * the Turn stage up. The evaluation still reports the Paint state, so the tests tell it from Paint
 * by the enabled controllers.
 */
#include "game/game_play_controller.h"

#include <gtest/gtest.h>

#include "platform/log/log.h"
#include "platform/render/mesh_renderer.h"
#include "services/advertise_manager.h"
#include "services/firebase_controller.h"
#include "services/remote_config_controller.h"
#include "support/analytics_records.h"
#include "support/case_name.h"
#include "support/game_test.h"
#include "support/scripted_ad_client.h"

namespace {

using platform::Log;
using testing_support::AnalyticsEvents;
using testing_support::AnalyticsUser;
using spindle::GamePlayController;
using State = spindle::GamePlayController::State;
using Mode = spindle::PaintingController::PaintingMode;

class GamePlayControllerTest : public testing_support::GameTest {
 protected:
  // Which stage controllers are enabled, in the order Turn, Sponge, Paint, evaluation.
  std::string Enabled() {
    std::string s;
    for (platform::Component* c : std::initializer_list<platform::Component*>{
             game.turning, game.sponge, game.painting, game.evaluation})
      s += c->enabled() ? '1' : '0';
    return s;
  }
  int PatternIndex() {
    for (size_t i = 0; i < game.patterns.size(); ++i)
      if (game.turning->patternConstructorPrefab.get() == game.patterns[i])
        return static_cast<int>(i);
    return -1;
  }
  // The player ends the stage, and the game runs on for a frame.
  void Next() {
    game.flow->NextState();
    Frames(1);
  }
};

TEST_F(GamePlayControllerTest, SceneStartPlaysTheStoredLevelAtTheTurnStage) {
  StoreProgress(R"({"level":2,"interstitalImpression":4,"rewardedImpression":1})");
  // Moves the clock well past zero, so that a start time left at 0 would miss the 0.02 tolerance
  // below.
  Seconds(1);
  StartGame();
  EXPECT_EQ(GamePlayController::state(*engine), State::Turn);
  EXPECT_EQ(Enabled(), "1000");
  EXPECT_EQ(PatternIndex(), 1);
  EXPECT_TRUE(game.buttonShop->activeSelf());
  EXPECT_NEAR(GamePlayController::timeStart(*engine), engine->time().realtimeSinceStartup(), 0.02);
  // Level 2 takes the colour pair at (2 + 1) mod 4.
  auto* material =
      game.background->gameObject().GetComponent<platform::MeshRenderer>()->sharedMaterial.get();
  EXPECT_EQ(material->GetColor("_LightColor"), game.background->colorCache[3].lightColor);
  EXPECT_EQ(material->GetColor("_DarkColor"), game.background->colorCache[3].darkColor);

  // The analytics service became ready on the first frame: identity, properties, then the
  // remote settings.
  const auto& data = dataDir.path();
  EXPECT_EQ(AnalyticsUser(data), engine->application().deviceUniqueIdentifier());
  EXPECT_EQ(AnalyticsUser(data, "level"), "2");
  EXPECT_EQ(AnalyticsUser(data, "interstital_ad"), "4");
  EXPECT_EQ(AnalyticsUser(data, "rewarded_ad"), "1");
  // These are the levels at which the rate prompt may open, which is why other tests start at
  // level 3 or store a rating.
  EXPECT_EQ(spindle::RemoteConfigController::values(*engine).showRateLevels,
            (std::vector<int>{2, 5, 10, 20}));
}

TEST_F(GamePlayControllerTest, PatternTemplatesRepeatInACycleOfLevels) {
  // With three templates the index is (level - 1) mod 3: level 4 gives 0, and level 8 gives 7 mod
  // 3 = 1.
  const std::vector<std::pair<int, int>> levelToTemplate{{1, 0}, {3, 2}, {4, 0}, {7, 0}, {8, 1}};
  for (auto [level, index] : levelToTemplate) {
    // Each round gets its own engine, so the scene and state of the round before do not carry
    // over.
    StartEngine();
    StoreProgress(R"({"level":)" + std::to_string(level) + "}");
    StartGame({.patternLimit = 3});
    EXPECT_EQ(PatternIndex(), index) << "level " << level;
  }
}

TEST_F(GamePlayControllerTest, StagesFollowOneAnotherAndOnlyOneIsEnabled) {
  // Level 3 is not on the rate prompt's list, so the first Next goes straight to Sponge.
  StoreProgress(R"({"level":3})");
  StartGame();
  Next();
  EXPECT_EQ(GamePlayController::state(*engine), State::Sponge);
  EXPECT_EQ(Enabled(), "0100");
  Next();
  EXPECT_EQ(GamePlayController::state(*engine), State::Paint);
  EXPECT_EQ(Enabled(), "0010");
  EXPECT_EQ(game.painting->paintingMode, Mode::Color);
  // The first end of the Paint stage only switches to decals.
  Next();
  EXPECT_EQ(Enabled(), "0010");
  EXPECT_EQ(game.painting->paintingMode, Mode::Decal);
  EXPECT_TRUE(game.buttonShop->activeSelf());
  Next();
  EXPECT_EQ(GamePlayController::state(*engine),
            State::Paint);  // no state of its own for evaluation
  EXPECT_EQ(Enabled(), "0001");
  EXPECT_FALSE(game.buttonShop->activeSelf());
  // The score is meaningful only against the template and the wood of the Turn stage, so the
  // evaluation must hold the same objects. Level 3 uses template 3 - 1 = 2.
  EXPECT_EQ(game.evaluation->patternPrefab.get(), game.patterns[2]);
  EXPECT_EQ(game.evaluation->woodShapeController.get(), game.turning->woodShapeController.get());

  // Next level: back to Turn, with the shop shown again.
  game.flow->ButtonClicked_NextLevel();
  Frames(1);
  EXPECT_EQ(GamePlayController::state(*engine), State::Turn);
  EXPECT_EQ(Enabled(), "1000");
  EXPECT_TRUE(game.buttonShop->activeSelf());
}

TEST_F(GamePlayControllerTest, NextStateBeforeTheFirstLevelDoesNothing) {
  game = spindle::BuildGameScene(*engine, Content());  // the scene has not started yet
  game.flow->NextState();
  EXPECT_EQ(GamePlayController::state(*engine), State::None);
  game.flow->ResetState();
  EXPECT_EQ(GamePlayController::state(*engine), State::None);
}

TEST_F(GamePlayControllerTest, ResetActsOnlyInTurnAndPaint) {
  StartGame();
  spindle::WoodShapeController& wood = *game.lathe.wood;
  // A notch in the blank, and the chisel moved away from its start.
  const spindle::IntPolygon notch{
      {-1000000, -3000000}, {1000000, -3000000}, {1000000, -2000000}, {-1000000, -2000000}};
  auto carve = [&] {
    wood.Clip(notch);
    game.turning->currentChisel()->transform().SetLocalPosition({1, -5, 0});
  };
  carve();
  // Proves that the notch took effect; otherwise the four corners after the reset would show
  // nothing.
  ASSERT_GT(wood.polygon()->size(), 4u);
  game.flow->ResetState();
  EXPECT_EQ(wood.polygon()->size(), 4u);  // a fresh blank
  EXPECT_EQ(game.turning->currentChisel()->transform().localPosition(),
            game.turning->chiselStartPosition);

  carve();
  // A copy, so that a reset changing the wood in place would be noticed.
  const spindle::IntPolygon carved = *wood.polygon();
  Next();
  // Empties the log first, so the check for silence covers just this reset and the frame after it.
  Log::ClearRecent();
  game.flow->ResetState();
  Frames(1);
  EXPECT_EQ(GamePlayController::state(*engine), State::Sponge);
  EXPECT_EQ(Enabled(), "0100");
  EXPECT_EQ(*wood.polygon(), carved);  // the Sponge stage has no reset
  EXPECT_TRUE(Log::Recent().empty());
  Next();
  game.flow->ResetState();
  // The log line is the evidence here that the Paint stage took the reset.
  EXPECT_TRUE(Log::Contains(Log::Level::Info, "paint stage: phase undone"));
}

// The prompt is expected when the level is on the list 2, 5, 10, 20 and no rating is stored: level
// 5 unrated shows it, level 2 rated and level 3 do not.
struct RateCase {
  const char* name;
  int level;
  bool rated;
  bool promptShown;
};

class RatePromptTest : public GamePlayControllerTest,
                       public ::testing::WithParamInterface<RateCase> {};

TEST_P(RatePromptTest, OfferedOnLeavingTurnAtListedLevelsUntilRated) {
  const RateCase& c = GetParam();
  StoreProgress(std::string(R"({"level":)") + std::to_string(c.level) + R"(,"rated":)" +
                (c.rated ? "true" : "false") + "}");
  StartGame();
  Next();
  EXPECT_EQ(game.rateView->gameObject().activeSelf(), c.promptShown);
  if (!c.promptShown) {
    EXPECT_EQ(GamePlayController::state(*engine), State::Sponge);
    return;
  }
  // While the prompt is open the Turn stage goes on.
  EXPECT_EQ(GamePlayController::state(*engine), State::Turn);
  EXPECT_EQ(Enabled(), "1000");
  Seconds(0.5);  // the fade in is over: the panel takes touches
  EXPECT_TRUE(game.rateView->canvasGroup->blocksRaycasts);
  EXPECT_FLOAT_EQ(game.rateView->canvasGroup->alpha, 1);
  // Yes stores the rating and opens one page at once, but the stage changes only after the panel
  // has faded out.
  game.rateView->ButtonYesClicked();
  EXPECT_TRUE(progress().rated);
  EXPECT_EQ(engine->application().openedUrls().size(), 1u);
  // Five frames are shorter than the fade and the half second that follows is longer, so the two
  // checks fall on either side of its end.
  Frames(5);
  EXPECT_EQ(GamePlayController::state(*engine), State::Turn);  // still fading out
  Seconds(0.5);
  EXPECT_FALSE(game.rateView->gameObject().activeSelf());
  EXPECT_EQ(GamePlayController::state(*engine), State::Sponge);
  EXPECT_EQ(Enabled(), "0100");
}

INSTANTIATE_TEST_SUITE_P(Levels, RatePromptTest,
                         ::testing::Values(RateCase{"Level2NotRated", 2, false, true},
                                           RateCase{"Level2Rated", 2, true, false},
                                           RateCase{"Level3", 3, false, false},
                                           RateCase{"Level5", 5, false, true}),
                         testing_support::CaseName());

// The expected level follows the control: next keeps the recorded level, replay and retry go back
// to the level played. Replay cannot just subtract one from the record, since 3 played gives 3
// whether the record says 4 or 3.
struct LevelChoiceCase {
  const char* name;
  int played;
  int recorded;          // the record's level when the player chooses (a pass raised it)
  const char* position;  // which control of the results panel: next, replay or retry
  int levelAfter;
};

class LevelChoiceTest : public GamePlayControllerTest,
                        public ::testing::WithParamInterface<LevelChoiceCase> {
 protected:
  testing_support::ScriptedAdClient* ads = nullptr;
  void Click() {
    const std::string position = GetParam().position;
    if (position == "next") game.flow->ButtonClicked_NextLevel();
    if (position == "replay") game.flow->ButtonClicked_Replay();
    if (position == "retry") game.flow->ButtonClicked_Retry();
  }
};

// The results panel's choices; the evaluation has already raised the level after a pass.
TEST_P(LevelChoiceTest, StartsTheRightLevelAndLogsTheInterstitialOnlyWhenDue) {
  const LevelChoiceCase& c = GetParam();
  // A stored rating keeps the prompt away at whatever level comes up, so four calls of Next are
  // enough in both rounds.
  StoreProgress(R"({"rated":true,"level":)" + std::to_string(c.played) + "}");
  ads = UseScriptedAds();
  StartGame();
  for (int i = 0; i < 4; ++i) Next();
  ASSERT_EQ(Enabled(), "0001");
  progress().level = c.recorded;

  // No interstitial due: the level starts at once and no advert event is logged.
  Click();
  EXPECT_EQ(progress().level, c.levelAfter);
  EXPECT_EQ(GamePlayController::state(*engine), State::Turn);
  EXPECT_EQ(Enabled(), "1000");
  EXPECT_TRUE(AnalyticsEvents(dataDir.path(), "interstitial_ad").empty());
  const int n = static_cast<int>(game.patterns.size());
  // Checks that the template went along with the level, not just the number in the record.
  EXPECT_EQ(PatternIndex(), (c.levelAfter - 1) % n);

  // Due but not loaded: the failure is logged with its position and the level still starts.
  for (int i = 0; i < 4; ++i) Next();
  ads->loadsSucceed = false;
  // Loads are set to fail before the client finishes starting, so a load that waits for the start
  // already fails.
  ads->FinishStarting();
  spindle::AdvertiseManager::Instance(*engine)->doneAdInterval = true;
  // The first click may have lowered the record, as replay does from 4 to 3, so it is put back for
  // the second.
  progress().level = c.recorded;
  Click();
  const auto events = AnalyticsEvents(dataDir.path(), "interstitial_ad");
  // The first click logged nothing, so this one event belongs to the second. Fatal, as events[0]
  // is read next.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["params"]["position"].AsString(), c.position);
  EXPECT_EQ(events[0]["params"]["result"].AsString(), "failed");
  EXPECT_EQ(GamePlayController::state(*engine), State::Turn);
  EXPECT_EQ(progress().level, c.levelAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Choices, LevelChoiceTest,
    ::testing::Values(LevelChoiceCase{"NextPlaysTheRaisedLevel", 3, 4, "next", 4},
                      LevelChoiceCase{"ReplayPlaysTheFinishedLevelAgain", 3, 4, "replay", 3},
                      LevelChoiceCase{"ReplayAfterAPassWorthNothing", 3, 3, "replay", 3},
                      LevelChoiceCase{"ReplayAtLevelOneStaysAtOne", 1, 1, "replay", 1},
                      LevelChoiceCase{"RetryPlaysTheFailedLevelAgain", 3, 3, "retry", 3}),
    testing_support::CaseName());

TEST_F(GamePlayControllerTest, AdvertImpressionsAreCountedAndReported) {
  testing_support::ScriptedAdClient* client = UseScriptedAds();
  StartGame();
  client->FinishStarting();
  Frames(2);  // loaded, and the analytics service ready
  auto* ads = spindle::AdvertiseManager::Instance(*engine);
  // Marks an interstitial as due; without that Retry would start the level with no advert, as the
  // first click in LevelChoiceTest does.
  ads->doneAdInterval = true;
  game.flow->ButtonClicked_Retry();
  ASSERT_EQ(client->interstitial->shows, 1);
  client->interstitial->Raise(&platform::InterstitialAd::OnAdDidRecordImpression);
  EXPECT_EQ(progress().interstitalImpression, 1);
  const auto events = AnalyticsEvents(dataDir.path(), "interstitial_ad");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["params"]["position"].AsString(), "retry");
  EXPECT_EQ(events[0]["params"]["result"].AsString(), "succeeded");
  EXPECT_EQ(AnalyticsUser(dataDir.path(), "interstital_ad"), "1");
  // The level starts a frame after the advert closed.
  game.evaluation->SetEnabled(true);
  // The evaluation was enabled by hand as a marker: starting a level turns it off, so finding it
  // still on right after the close shows that the start waits for the next frame.
  client->interstitial->Raise(&platform::InterstitialAd::OnAdClosed);
  EXPECT_TRUE(game.evaluation->enabled());
  Frames(1);
  EXPECT_EQ(Enabled(), "1000");

  // The rewarded handler is called directly, since no rewarded advert is played here. Both the
  // record and the reported property must hold the running total of 2.
  ads->OnRewardedAdRecordImpression();
  ads->OnRewardedAdRecordImpression();
  EXPECT_EQ(progress().rewardedImpression, 2);
  EXPECT_EQ(AnalyticsUser(dataDir.path(), "rewarded_ad"), "2");
}

}  // namespace
