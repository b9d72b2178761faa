#pragma once

#include <cstdint>
#include <vector>

#include "evaluation/evaluate_controller.h"
#include "evaluation/pattern_contructor.h"
#include "painting/painting_controller.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "presentation/background_color.h"
#include "presentation/level_title.h"
#include "sanding/sponge_controller.h"
#include "services/rate_view.h"
#include "turning/turning_controller.h"

namespace spindle {

// Drives the game: starts a level, moves it through Turn, Sponge, Paint (colour, then decal)
// and the evaluation as the player ends each stage, and starts the next, the same or the
// failed level from the results panel, with an interstitial between levels when one is due.
class GamePlayController : public platform::Component {
 public:
  enum class State : int32_t { None = 0, Turn = 1, Sponge = 2, Paint = 3 };

  // The stage of `engine`'s level in progress; stays Paint during the evaluation.
  static State& state(platform::Engine& engine);
  // The real-time clock when `engine`'s level in progress started.
  static float& timeStart(platform::Engine& engine);

  // Scene data: one pattern template per level, used in a cycle (at least one).
  std::vector<platform::Ref<PatternContructor>> patternContructors;
  platform::Ref<TurningController> turningController;
  platform::Ref<SpongeController> spongeController;
  platform::Ref<PaintingController> paintingController;
  platform::Ref<EvaluateController> evaluateController;
  platform::Ref<BackgroundColor> bgColor;
  platform::Ref<RateView> rateView;
  // Opens the shop; shown during a level, hidden during the evaluation.
  platform::Ref<platform::GameObject> buttonShop;
  // The top bar's level number (optional): the level in play, set at every level start.
  platform::Ref<LevelTitle> levelTitle;

  void PlayLevel();
  void NextState();
  void ResetState();
  void Replay();
  void ButtonClicked_NextLevel();
  void ButtonClicked_Replay();
  void ButtonClicked_Retry();

 protected:
  void VisitRefs(platform::RefVisitor& visit) override {
    visit(patternContructors, turningController, spongeController, paintingController,
          evaluateController, bgColor, rateView, buttonShop, levelTitle);
  }
  void Awake() override;
  void Start() override;

 private:
  void OnFirebaseReady();
  void TurnToSponge();
  bool RatePromptDue() const;
  void ShowInterstitialThen(const char* position, void (GamePlayController::*then)());

  // The level the last PlayLevel started: what replay plays again.
  int32_t levelInPlay_ = 1;
};

}  // namespace spindle
