#include "evaluation/evaluating_panel_view.h"

#include <string>

#include "evaluation/evaluating_panel.h"
#include "game/game_play_controller.h"
#include "platform/render/particle_system.h"
#include "platform/scene/scene.h"
#include "platform/ui/rect_transform.h"
#include "presentation/ui_kit.h"

namespace spindle {
namespace {

using platform::Color;

// The panel's own colours; the rest are the kit's.
constexpr Color kBarTrack{0.84f, 0.76f, 0.64f, 1};
constexpr Color kBarFill{0.33f, 0.74f, 0.33f, 1};

// One colour of confetti: a burst thrown up and out, falling and fading.
platform::ParticleSystem* Confetti(platform::GameObject& object, Color color, uint32_t seed) {
  auto* confetti = object.AddComponent<platform::ParticleSystem>();
  confetti->playOnAwake = false;
  confetti->looping = false;
  confetti->duration = 0.6f;
  confetti->emissionRate = 40;
  confetti->burstCount = 45;
  confetti->startLifetime = 2.2f;
  confetti->startLifetimeRandom = 0.8f;
  confetti->startSpeed = 5;
  confetti->startSpeedRandom = 3;
  confetti->startSize = 0.16f;
  confetti->startSizeRandom = 0.08f;
  confetti->startColor = color;
  confetti->endColor = {1, 1, 1, 0};
  confetti->startRotationRandom = 180;
  confetti->angularVelocity = 240;
  confetti->gravityModifier = 0.35f;
  confetti->drag = 0.6f;
  confetti->shape = platform::ParticleSystem::Shape::Sphere;
  confetti->shapeRadius = 0.4f;
  confetti->randomSeed = seed;
  confetti->sortingOrder = 100;  // over the piece and the pattern
  return confetti;
}

}  // namespace

EvaluatingPanel* BuildEvaluatingPanel(const ui::WidgetKit& kit, platform::Transform& canvas,
                                      GamePlayController& flow) {
  platform::Scene& scene = kit.scene();
  // No backdrop: the stages take no touches while the results are up, and the top bar's
  // controls (EXPORT, the gear) stay in reach above the card.
  platform::GameObject* root = kit.Layer(canvas, "EvaluatingPanel");
  auto* group = root->AddComponent<platform::CanvasGroup>();
  group->alpha = 0;  // Show fades it in
  auto* panel = root->AddComponent<EvaluatingPanel>();
  panel->canvasGroup = group;
  platform::Transform& top = root->transform();

  // The card fills the lower half of the portrait screen; the piece and the pattern copy
  // stand side by side above it.
  platform::Transform& card =
      kit.Panel(top, "Card", {{0.5f, 0.0f}, {0, 500}, {1000, 940}}, ui::kCream)->transform();
  platform::Transform& header =
      kit.Panel(card, "Header", {{0.5f, 1.0f}, {0, -60}, {1000, 120}}, ui::kWood)->transform();
  kit.Label(header, "Title", "ACCURACY", {{0.5f, 0.5f}, {0, 0}, {960, 110}}, 60, ui::kCream);

  panel->textAccuracy =
      kit.Label(card, "TextAccuracy", "0%", {{0.5f, 1.0f}, {0, -205}, {900, 160}}, 130);
  platform::Image* track =
      kit.Panel(card, "BarTrack", {{0.5f, 1.0f}, {0, -325}, {860, 64}}, kBarTrack);
  platform::Image* fill =
      kit.Panel(track->transform(), "BarFill", {{0.5f, 0.5f}, {0, 0}, {844, 48}}, kBarFill);
  fill->gameObject().GetComponent<platform::RectTransform>()->StretchToParent(glm::vec2(8.0f));
  fill->type = platform::Image::Type::Filled;
  fill->fillMethod = platform::Image::FillMethod::Horizontal;
  fill->fillOrigin = platform::Image::FillOrigin::Left;
  fill->fillAmount = 0;
  fill->raycastTarget = false;
  panel->imageProgressAccuracy = fill;
  panel->textRewardCash = kit.Label(card, "TextRewardCash", "+ $0",
                                    {{0.5f, 1.0f}, {0, -420}, {900, 120}}, 96, ui::kGold);

  // Pass and fail controls never show together, so they share the two upper places.
  const glm::vec2 bottom{0.5f, 0.0f};
  panel->buttonX3Cash = kit.Button(card, "ButtonX3Cash", "\u25B6  x3 CASH",
                                   {bottom, {0, 380}, {780, 130}}, ui::kOrange, 60);
  panel->buttonNext =
      kit.Button(card, "ButtonNext", "NEXT", {bottom, {0, 225}, {780, 130}}, ui::kGreen, 68);
  panel->buttonReplay =
      kit.Button(card, "ButtonReplay", "REPLAY", {bottom, {0, 85}, {460, 100}}, ui::kQuiet, 48);
  panel->buttonSkip = kit.Button(card, "ButtonSkip", "\u25B6  SKIP LEVEL",
                                 {bottom, {0, 380}, {780, 130}}, ui::kOrange, 60);
  panel->buttonRetry =
      kit.Button(card, "ButtonRetry", "RETRY", {bottom, {0, 225}, {780, 130}}, ui::kGreen, 68);

  panel->buttonNext->onClick.AddListener(&flow, &GamePlayController::ButtonClicked_NextLevel);
  panel->buttonReplay->onClick.AddListener(&flow, &GamePlayController::ButtonClicked_Replay);
  panel->buttonRetry->onClick.AddListener(&flow, &GamePlayController::ButtonClicked_Retry);
  panel->buttonX3Cash->onClick.AddListener(panel, &EvaluatingPanel::ButtonX3CashClicked);
  panel->buttonSkip->onClick.AddListener(panel, &EvaluatingPanel::ButtonVideoAdsSkip);
  panel->OnSkip.AddListener(&flow, &GamePlayController::PlayLevel);

  // Confetti in four colours: the first system plays the other three with it.
  platform::GameObject* confetti = scene.CreateObject("Confetti", &top);
  confetti->transform().SetLocalPosition({0, 6, -2});
  panel->confettiParticleSystem = Confetti(*confetti, {0.95f, 0.26f, 0.30f, 1}, 11);
  const Color others[] = {
      {1.0f, 0.80f, 0.15f, 1}, {0.25f, 0.60f, 0.95f, 1}, {0.35f, 0.80f, 0.40f, 1}};
  uint32_t seed = 12;
  for (const Color& color : others)
    Confetti(*scene.CreateObject("Confetti", &confetti->transform()), color, seed++);
  confetti->SetActive(false);

  root->SetActive(false);
  return panel;
}

}  // namespace spindle
