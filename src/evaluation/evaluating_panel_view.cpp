#include "evaluation/evaluating_panel_view.h"

#include <string>

#include "evaluation/evaluating_panel.h"
#include "game/game_play_controller.h"
#include "platform/render/particle_system.h"
#include "platform/scene/scene.h"
#include "platform/ui/rect_transform.h"

namespace spindle {
namespace {

using platform::Color;

// The panel's palette: a cream card, wood-brown header and text, green for
// going on, amber for what a video buys.
constexpr Color kBackdrop{0, 0, 0, 0};
constexpr Color kCard{0.99f, 0.95f, 0.87f, 1};
constexpr Color kWood{0.52f, 0.31f, 0.16f, 1};
constexpr Color kInk{0.30f, 0.18f, 0.09f, 1};
constexpr Color kBarTrack{0.84f, 0.76f, 0.64f, 1};
constexpr Color kBarFill{0.33f, 0.74f, 0.33f, 1};
constexpr Color kCash{0.80f, 0.47f, 0.02f, 1};
constexpr Color kGo{0.28f, 0.68f, 0.31f, 1};
constexpr Color kVideo{0.96f, 0.56f, 0.10f, 1};
constexpr Color kQuiet{0.60f, 0.46f, 0.33f, 1};

// A widget object under `parent` with a rect placed by its anchor (both anchors).
platform::RectTransform* Rect(platform::Scene& scene, platform::Transform& parent,
                              const std::string& name, glm::vec2 anchor, glm::vec2 position,
                              glm::vec2 size) {
  auto* rect = scene.CreateObject(name, &parent)->AddComponent<platform::RectTransform>();
  rect->Place(anchor, position, size);
  return rect;
}

platform::Image* Panel(platform::Scene& scene, platform::Transform& parent, const std::string& name,
                       glm::vec2 anchor, glm::vec2 position, glm::vec2 size, Color color) {
  auto* image = Rect(scene, parent, name, anchor, position, size)
                    ->gameObject()
                    .AddComponent<platform::Image>();
  image->color = color;
  return image;
}

platform::Text* Label(platform::Scene& scene, platform::Transform& parent, const std::string& name,
                      glm::vec2 anchor, glm::vec2 position, glm::vec2 size, float fontSize,
                      Color color, const std::string& text) {
  auto* label = Rect(scene, parent, name, anchor, position, size)
                    ->gameObject()
                    .AddComponent<platform::Text>();
  label->text = text;
  label->bold = true;
  label->fontSize = fontSize;
  label->color = color;
  label->alignment = platform::TextAnchor::MiddleCenter;
  label->wrap = false;
  label->raycastTarget = false;  // the card or the button beneath takes the touch
  return label;
}

// A plain coloured button with a white caption; its image is its touch area.
platform::Button* MakeButton(platform::Scene& scene, platform::Transform& parent,
                             const std::string& name, glm::vec2 position, glm::vec2 size,
                             Color color, const std::string& caption, float fontSize) {
  platform::Image* face = Panel(scene, parent, name, {0.5f, 0.0f}, position, size, color);
  auto* button = face->gameObject().AddComponent<platform::Button>();
  button->targetGraphic = face;
  Label(scene, face->transform(), "Caption", {0.5f, 0.5f}, {0, 0}, size, fontSize, Color::White(),
        caption);
  return button;
}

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

EvaluatingPanel* BuildEvaluatingPanel(platform::Scene& scene, platform::Transform& canvas,
                                      GamePlayController& flow) {
  platform::GameObject* root = scene.CreateObject("EvaluatingPanel", &canvas);
  root->AddComponent<platform::RectTransform>()->StretchToParent();
  // A clear backdrop over the whole screen: it keeps touches off the lathe while the panel
  // is up, and leaves the finished piece and its pattern in view above the card.
  root->AddComponent<platform::Image>()->color = kBackdrop;
  auto* group = root->AddComponent<platform::CanvasGroup>();
  group->alpha = 0;  // Show fades it in
  auto* panel = root->AddComponent<EvaluatingPanel>();
  panel->canvasGroup = group;
  platform::Transform& top = root->transform();

  // The card fills the lower half of the portrait screen; the piece and the pattern copy
  // stand side by side above it.
  platform::Transform& card =
      Panel(scene, top, "Card", {0.5f, 0.0f}, {0, 500}, {1000, 940}, kCard)->transform();
  platform::Transform& header =
      Panel(scene, card, "Header", {0.5f, 1.0f}, {0, -60}, {1000, 120}, kWood)->transform();
  Label(scene, header, "Title", {0.5f, 0.5f}, {0, 0}, {960, 110}, 60, kCard, "ACCURACY");

  panel->textAccuracy =
      Label(scene, card, "TextAccuracy", {0.5f, 1.0f}, {0, -205}, {900, 160}, 130, kInk, "0%");
  platform::Image* track =
      Panel(scene, card, "BarTrack", {0.5f, 1.0f}, {0, -325}, {860, 64}, kBarTrack);
  platform::Image* fill =
      Panel(scene, track->transform(), "BarFill", {0.5f, 0.5f}, {0, 0}, {0, 0}, kBarFill);
  fill->gameObject().GetComponent<platform::RectTransform>()->StretchToParent(glm::vec2(8.0f));
  fill->type = platform::Image::Type::Filled;
  fill->fillMethod = platform::Image::FillMethod::Horizontal;
  fill->fillOrigin = platform::Image::FillOrigin::Left;
  fill->fillAmount = 0;
  fill->raycastTarget = false;
  panel->imageProgressAccuracy = fill;
  panel->textRewardCash =
      Label(scene, card, "TextRewardCash", {0.5f, 1.0f}, {0, -420}, {900, 120}, 96, kCash, "+ $0");

  // Pass and fail controls never show together, so they share the two upper places.
  panel->buttonX3Cash =
      MakeButton(scene, card, "ButtonX3Cash", {0, 380}, {780, 130}, kVideo, "\u25B6  x3 CASH", 60);
  panel->buttonNext = MakeButton(scene, card, "ButtonNext", {0, 225}, {780, 130}, kGo, "NEXT", 68);
  panel->buttonReplay =
      MakeButton(scene, card, "ButtonReplay", {0, 85}, {460, 100}, kQuiet, "REPLAY", 48);
  panel->buttonSkip =
      MakeButton(scene, card, "ButtonSkip", {0, 380}, {780, 130}, kVideo, "\u25B6  SKIP LEVEL", 60);
  panel->buttonRetry =
      MakeButton(scene, card, "ButtonRetry", {0, 225}, {780, 130}, kGo, "RETRY", 68);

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
