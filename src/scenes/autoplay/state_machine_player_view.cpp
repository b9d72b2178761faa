/*
 * Answers questions about the running scene by reading its live objects: the chisel from the
 * driver's current state, the numbers from the texts on screen, the choices from the buttons that
 * are active. Each query looks afresh and stores nothing, so the answers follow the game as it
 * changes. Where the chisel, a text or the painter is absent, the result is zero, -1, false or a
 * fixed default.
 */
#include "scenes/autoplay/state_machine_player_view.h"

#include "evaluation/pattern_shape.h"
#include "game/play_states.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scenes/autoplay/player_view.h"

namespace spindle::autoplay {
namespace {

// Gives 0 both for an absent text and for one without a number, so a caller cannot tell either
// from a shown 0.
int NumberIn(const platform::Text* text) {
  return text ? FirstNumber(text->text).value_or(0) : 0;
}

std::vector<const platform::Button*> Shown(const std::vector<platform::Button*>& buttons) {
  std::vector<const platform::Button*> shown;
  for (const platform::Button* button : buttons)
    if (button->gameObject().activeInHierarchy()) shown.push_back(button);
  return shown;
}

// The chisel on the lathe is the Turn stage's own copy of a template.
const platform::GameObject* ChiselInHand(const StateMachineScene& scene) {
  // In any state other than TurningState the cast gives null, which the next two lines carry
  // through, so callers have a single pointer to test.
  const auto* turning = dynamic_cast<const TurningState*>(scene.driver->GetState());
  const platform::GameObject* chisel = turning ? turning->chisel() : nullptr;
  return chisel && chisel->activeInHierarchy() ? chisel : nullptr;
}

}  // namespace

StateMachinePlayerView::StateMachinePlayerView(platform::Engine& engine,
                                               const StateMachineScene& scene)
    : LatheView(engine), scene_(scene) {}

glm::vec2 StateMachinePlayerView::chiselPosition() const {
  const platform::GameObject* chisel = ChiselInHand(scene_);
  // The origin is also a possible real position; chiselIndex() is what tells an empty hand.
  if (!chisel) return glm::vec2(0.0f);
  const glm::vec3 p = chisel->transform().position();
  return {p.x, p.y};
}

int StateMachinePlayerView::chiselIndex() const {
  const platform::GameObject* chisel = ChiselInHand(scene_);
  if (!chisel) return -1;
  // The chisel in hand is a copy, so comparing pointers would not match; the object's name links
  // it to its button. Names therefore have to differ between chisels, or the first match wins.
  for (size_t i = 0; i < scene_.lathe.chisels.size(); ++i)
    if (scene_.lathe.chisels[i]->gameObject().name == chisel->name) return static_cast<int>(i);
  return -1;
}

std::vector<glm::vec2> StateMachinePlayerView::ChiselOutline(int index) const {
  if (index < 0 || index >= chiselCount()) return {};
  return ChiselOutlineOf(scene_.lathe.chisels[static_cast<size_t>(index)]->gameObject());
}

std::vector<glm::vec2> StateMachinePlayerView::TargetProfile() const {
  const PatternShape* pattern = PatternShape::Current(scene_.driver->engine()).get();
  const platform::GameObject& onWood = *scene_.driver->patternProjGo_1;
  const std::vector<glm::vec2>& edge = scene_.lathe.wood->Edge();
  // Two edge points are the least that span a length; the filter below takes the first as the
  // smallest x and the last as the largest.
  if (!pattern || !onWood.activeInHierarchy() || edge.size() < 2) return {};
  // The pattern runs on past the blank's ends, where there is no wood to carve.
  std::vector<glm::vec2> profile;
  for (const glm::vec2& p : pattern->points)
    if (p.x >= edge.front().x && p.x <= edge.back().x) profile.push_back(p);
  return profile;
}

float StateMachinePlayerView::brushPixels() const {
  const platform::GameObject* painter = scene_.driver->painterGo.get();
  const auto* brush = painter ? painter->GetComponent<Painter>() : nullptr;
  return brush ? brush->brushSize : 50;
}

std::vector<Swatch> StateMachinePlayerView::ColorSwatches() const {
  // Each colour button is painted in its colour.
  std::vector<Swatch> swatches;
  // A button without an Image is left out, so there can be fewer swatches than visible buttons.
  for (const platform::Button* button : Shown(scene_.colorButtons))
    if (const auto* image = button->gameObject().GetComponent<platform::Image>())
      swatches.push_back({button, image->color});
  return swatches;
}

std::vector<const platform::Button*> StateMachinePlayerView::DecalButtons() const {
  return Shown(scene_.decalButtons);
}

int StateMachinePlayerView::level() const {
  return NumberIn(scene_.view->levelText.get());
}

int StateMachinePlayerView::accuracyPercent() const {
  return NumberIn(scene_.view->accuracyText.get());
}

int StateMachinePlayerView::reward() const {
  return NumberIn(scene_.view->rewardText.get());
}

bool StateMachinePlayerView::offersNextLevel() const {
  const platform::Text* caption = scene_.view->goOnCaption.get();
  // The match is exact: rewording the caption where it is set makes this false for every result.
  return caption && caption->text == "NEXT LEVEL";
}

}  // namespace spindle::autoplay
