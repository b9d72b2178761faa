/*
 * Runs a level by enabling one stage controller at a time. Awake loads the player's record and
 * connects the services, and Start initialises the stages and enters the first level. PlayLevel
 * then resets everything to turning, and each NextState call closes the current step and opens the
 * next. The results buttons pass PlayLevel or Replay through ShowInterstitialThen as the
 * continuation. The stage and start time are kept per engine, not in the controller.
 */
#include "game/game_play_controller.h"

#include <algorithm>
#include <cassert>
#include <string>

#include "game/saturating.h"
#include "game/user_data.h"
#include "platform/engine.h"
#include "services/advertise_manager.h"
#include "services/firebase_controller.h"
#include "services/remote_config_controller.h"
#include "shop/cash_info_view.h"

namespace spindle {
namespace {

// Where an engine's level in progress stands, for the views that ask.
struct LevelInProgress {
  GamePlayController::State state = GamePlayController::State::None;
  float timeStart = 0;
};

}  // namespace

// Returns a reference into the engine's record, so the stage is both read and assigned through it.
// It is None until the first PlayLevel.
GamePlayController::State& GamePlayController::state(platform::Engine& engine) {
  return engine.Extension<LevelInProgress>().state;
}

float& GamePlayController::timeStart(platform::Engine& engine) {
  return engine.Extension<LevelInProgress>().timeStart;
}

void GamePlayController::Awake() {
  // Must come first: the Firebase properties and the advert counters below read this record.
  UserData::Load(engine(), false);

  platform::Ref<GamePlayController> self(this);
  FirebaseController* firebase = FirebaseController::Instance(engine());
  // Firebase may be ready before or after this component wakes, so the work is done now or queued.
  // The queued action checks its Ref because the controller may be destroyed by then.
  if (firebase->firebaseIsReady) {
    OnFirebaseReady();
  } else {
    firebase->OnFirebaseReady += [self] {
      if (self) self->OnFirebaseReady();
    };
  }

  // The adverts belong to this engine, so their calls never outlive it.
  platform::Engine& engine = this->engine();
  AdvertiseManager* ads = AdvertiseManager::Instance(engine);
  // Captures the engine rather than this controller, so counting does not depend on the controller
  // still being alive.
  ads->OnInterstitialAdRecordImpression = [&engine] {
    int32_t& count = UserData::Current(engine)->interstitalImpression;
    count = SaturatingAdd(count, 1);
    FirebaseController::Instance(engine)->SetUserProperty("interstital_ad", std::to_string(count));
  };
  ads->OnRewardedAdRecordImpression = [&engine] {
    int32_t& count = UserData::Current(engine)->rewardedImpression;
    count = SaturatingAdd(count, 1);
    FirebaseController::Instance(engine)->SetUserProperty("rewarded_ad", std::to_string(count));
  };

  CashInfoView::Instance(engine)->UpdateCash();
}

// Reports the stored level and advert counts as they stand when Firebase is ready, then starts
// remote config.
void GamePlayController::OnFirebaseReady() {
  FirebaseController* firebase = FirebaseController::Instance(engine());
  const UserData& data = *UserData::Current(engine());
  firebase->SetUserId(engine().application().deviceUniqueIdentifier());
  firebase->SetUserProperty("level", std::to_string(data.level));
  firebase->SetUserProperty("interstital_ad", std::to_string(data.interstitalImpression));
  firebase->SetUserProperty("rewarded_ad", std::to_string(data.rewardedImpression));
  RemoteConfigController::Instance(engine())->Initialize();
}

void GamePlayController::Start() {
  // All four stages are initialised before PlayLevel, which clears, disables and enables them.
  turningController->Initialize();
  spongeController->Initialize();
  paintingController->Initialize();
  evaluateController->Initialize();
  PlayLevel();
}

void GamePlayController::PlayLevel() {
  assert(!patternContructors.empty() && "GamePlayController needs pattern templates");
  buttonShop->SetActive(true);
  timeStart(engine()) = static_cast<float>(engine().time().realtimeSinceStartup());
  bgColor->ChangeColor();
  paintingController->Clear();
  // Each stage tidies up after itself when it is disabled.
  turningController->SetEnabled(false);
  spongeController->SetEnabled(false);
  paintingController->SetEnabled(false);
  evaluateController->SetEnabled(false);
  // Turning was switched off above even if it was the active stage, so a restart goes through its
  // disable step too.
  turningController->SetEnabled(true);
  state(engine()) = State::Turn;
  // Remembered separately because the record's level can change before the player chooses replay.
  levelInPlay_ = UserData::Current(engine())->level;
  if (levelTitle) levelTitle->Show(levelInPlay_);
  const int64_t n = static_cast<int64_t>(patternContructors.size());
  // With 5 templates, levels 1, 5 and 6 give 0, 4 and 0. The second modulo handles levels below 1:
  // level 0 gives -1, then 4. Working in 64 bits keeps the subtraction from overflowing.
  const int64_t index = ((static_cast<int64_t>(levelInPlay_) - 1) % n + n) % n;
  turningController->patternConstructorPrefab = patternContructors[static_cast<size_t>(index)];
  turningController->StartLevel();
}

// Holds for a player who has not rated yet and whose stored level is in the remote config's list.
bool GamePlayController::RatePromptDue() const {
  const auto& levels = RemoteConfigController::values(engine()).showRateLevels;
  return !UserData::Current(engine())->rated &&
         std::find(levels.begin(), levels.end(), UserData::Current(engine())->level) != levels.end();
}

void GamePlayController::TurnToSponge() {
  turningController->SetEnabled(false);
  state(engine()) = State::Sponge;
  spongeController->SetEnabled(true);
  spongeController->StartLevel();
}

void GamePlayController::NextState() {
  switch (state(engine())) {
    case State::None:
      break;
    case State::Turn:
      // While the rate view is open the stage is still Turn; closing the view makes the move to
      // sanding.
      if (RatePromptDue()) {
        rateView->Show();
        platform::Ref<GamePlayController> self(this);
        rateView->OnClose = [self] {
          if (self) self->TurnToSponge();
        };
      } else {
        TurnToSponge();
      }
      break;
    case State::Sponge:
      spongeController->SetEnabled(false);
      state(engine()) = State::Paint;
      paintingController->SetEnabled(true);
      paintingController->StartLevel();
      break;
    case State::Paint:
      // Painting takes two calls under one state: the first switches from colour to decals, the
      // second starts the evaluation.
      if (paintingController->paintingMode == PaintingController::PaintingMode::Color) {
        paintingController->ToDecalMode();
      } else {
        paintingController->SetEnabled(false);
        evaluateController->SetEnabled(true);
        // The evaluation gets the same wood and template that the turning stage used, so both must
        // be handed over before its StartLevel. The state is left at Paint.
        evaluateController->woodShapeController = turningController->woodShapeController;
        evaluateController->patternPrefab = turningController->patternConstructorPrefab;
        buttonShop->SetActive(false);
        evaluateController->StartLevel();
      }
      break;
  }
}

// Only turning and painting can be reset; in the other states this does nothing.
void GamePlayController::ResetState() {
  if (state(engine()) == State::Turn) turningController->ResetState();
  if (state(engine()) == State::Paint) paintingController->ResetState();
}

void GamePlayController::Replay() {
  // The level just played, whether or not its result moved the record on.
  if (UserData::Current(engine())->level != levelInPlay_) {
    // If level 7 was played and the record has moved on to 8, 7 is written back and saved, so
    // PlayLevel picks 7 again. The level is kept at 1 or more.
    UserData::Current(engine())->level = std::max(levelInPlay_, 1);
    UserData::Save(engine());
  }
  PlayLevel();
}

void GamePlayController::ShowInterstitialThen(const char* position,
                                              void (GamePlayController::*then)()) {
  // The callbacks may run after this function has returned, so they hold a checked Ref and their
  // own copy of the position text.
  platform::Ref<GamePlayController> self(this);
  const std::string where = position;
  AdvertiseManager::Instance(engine())->ShowInterstitialAd(
      [self, then] {
        if (self) (self.get()->*then)();
      },
      [&engine = engine(), where] {
        FirebaseController::Instance(engine)->LogEventInterstitialAd(where, true);
      },
      [&engine = engine(), where] {
        FirebaseController::Instance(engine)->LogEventInterstitialAd(where, false);
      });
}

void GamePlayController::ButtonClicked_NextLevel() {
  ShowInterstitialThen("next", &GamePlayController::PlayLevel);
}

void GamePlayController::ButtonClicked_Replay() {
  ShowInterstitialThen("replay", &GamePlayController::Replay);
}

// Retry and next both run PlayLevel; the level that starts depends only on the one stored in the
// record.
void GamePlayController::ButtonClicked_Retry() {
  ShowInterstitialThen("retry", &GamePlayController::PlayLevel);
}

}  // namespace spindle
