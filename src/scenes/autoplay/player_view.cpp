/*
 * Answers the autoplay bots' questions about the game scene by reading its components, without
 * changing them. The constructor looks up the title text and the rate prompt's button once; the
 * other queries read the scene afresh at each call, so an answer holds only for the frame it was
 * asked in. Where something is hidden or absent, many queries give a neutral value such as -1,
 * null, zero or an empty list. Texts are turned into figures by FirstNumber.
 */
#include "scenes/autoplay/player_view.h"

#include <cctype>

#include "evaluation/evaluating_panel.h"
#include "platform/engine.h"
#include "platform/physics2d/physics_2d.h"
#include "platform/render/particle_system.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "presentation/level_title.h"
#include "services/advert_overlay.h"
#include "services/rate_view.h"
#include "shop/cash_info_view.h"

namespace spindle::autoplay {
namespace {

// Finds a component below `root`, also on inactive objects (the prompt hides its buttons).
template <class T>
T* Find(const platform::GameObject& root, const std::string& name = {}) {
  // An empty name matches the first component of the type; otherwise the object's name must match
  // exactly.
  for (T* c : root.GetComponentsInChildren<T>(true))
    if (name.empty() || c->gameObject().name == name) return c;
  return nullptr;
}

// The buttons of a picker that are shown.
std::vector<const platform::Button*> ShownButtons(
    const std::vector<platform::Ref<platform::GameObject>>& buttons) {
  // Null objects and objects without a Button are skipped, so a position in the result need not be
  // the position in the picker.
  std::vector<const platform::Button*> shown;
  for (const auto& object : buttons)
    if (object && object->activeInHierarchy())
      if (auto* button = object->GetComponent<platform::Button>()) shown.push_back(button);
  return shown;
}

}  // namespace

PlayerView::PlayerView(platform::Engine& engine, const GameScene& game)
    : LatheView(engine), game_(game) {
  // The title is searched for below the parent of the flow object, so it may sit beside the flow.
  // If any link of this chain is missing, title_ stays null and titleLevel() gives 0.
  if (game_.flow)
    if (platform::Transform* root = game_.flow->transform().parent())
      if (auto* title = Find<LevelTitle>(root->gameObject()))
        title_ = title->gameObject().GetComponent<platform::Text>();
  // Found once, even while the prompt is hidden; rateLater() checks at each call whether the
  // prompt is up.
  if (game_.rateView) rateLater_ = Find<platform::Button>(game_.rateView->gameObject(), "No");
}

bool PlayerView::SwitchOn(const platform::Button* toggle) const {
  if (!toggle) return false;
  // The first child named "Enabled" decides. Its state in the hierarchy counts, so a switch on a
  // hidden panel reads as off.
  for (const platform::Transform* child : toggle->transform().children())
    if (child->gameObject().name == "Enabled") return child->gameObject().activeInHierarchy();
  return false;
}

float PlayerView::brushPixels() const {
  // Without a painter, a width of 50 is used.
  return game_.painter ? game_.painter->brushSize : 50;
}

std::vector<Swatch> PlayerView::ColorSwatches() const {
  // Each picker button shows its colour on the image it carries.
  std::vector<Swatch> swatches;
  for (const platform::Button* button : ShownButtons(game_.colorPicker->startColorButtons)) {
    const platform::Transform& t = button->gameObject().transform();
    // The colour is read from the first child only; a button with no child, or with no Image on
    // it, gives no swatch. Each swatch carries its own button, so skipping one does not mix up the
    // rest.
    if (t.childCount() == 0) continue;
    if (const auto* payload = t.GetChild(0)->gameObject().GetComponent<platform::Image>())
      swatches.push_back({button, payload->color});
  }
  return swatches;
}

std::vector<const platform::Button*> PlayerView::DecalButtons() const {
  return ShownButtons(game_.decalPicker->startDecalButtons);
}

int PlayerView::chiselIndex() const {
  // If several chisels are active, the lowest index wins.
  for (size_t i = 0; i < game_.lathe.chisels.size(); ++i)
    if (game_.lathe.chisels[i]->gameObject().activeInHierarchy()) return static_cast<int>(i);
  return -1;
}

glm::vec2 PlayerView::chiselPosition() const {
  const int index = chiselIndex();
  // The origin could also be a real position, so check chiselIndex() where the difference matters.
  if (index < 0) return glm::vec2(0.0f);
  const glm::vec3 p = game_.lathe.chisels[static_cast<size_t>(index)]->transform().position();
  return {p.x, p.y};
}

std::vector<glm::vec2> PlayerView::ChiselOutline(int index) const {
  // The -1 that chiselIndex() gives for no chisel ends here too, as an empty outline.
  if (index < 0 || index >= chiselCount()) return {};
  return ChiselOutlineOf(game_.lathe.chisels[static_cast<size_t>(index)]->gameObject());
}

platform::Button* PlayerView::chiselButton(int index) const {
  // Checked against the list of buttons, not chiselCount(), as the two lists are separate.
  if (index < 0 || index >= static_cast<int>(game_.chiselButtons.size())) return nullptr;
  return game_.chiselButtons[static_cast<size_t>(index)];
}

bool PlayerView::spongeShown() const {
  return game_.spongeTool && game_.spongeTool->gameObject().activeInHierarchy();
}

glm::vec2 PlayerView::spongePosition() const {
  // This and the other sponge queries below use spongeTool without a check; spongeShown() is the
  // one to ask first.
  const glm::vec3 p = game_.spongeTool->transform().position();
  return {p.x, p.y};
}

float PlayerView::spongeWidth() const {
  return game_.spongeTool->size.x;
}

bool PlayerView::spongeTouching() const {
  // Dust serves as the sign of contact: SpongeSweep stops rising, and chooses between pressing and
  // rising, by this answer.
  const platform::ParticleSystem* dust = game_.spongeTool->particleSystem.get();
  return dust && dust->isEmitting();
}

int PlayerView::sandedGroups() const {
  return game_.spongeTool->spongedCount();
}

int PlayerView::spongeGroups() const {
  return static_cast<int>(game_.spongeTool->spongeGroups.size());
}

glm::vec2 PlayerView::pieceSpan() const {
  const std::vector<glm::vec2>& profile = game_.lathe.wood->Edge();
  if (profile.empty()) return glm::vec2(0.0f);
  // Takes the first and last points as the ends, which relies on the edge running along x in
  // order.
  return {profile.front().x, profile.back().x};
}

std::vector<glm::vec2> PlayerView::TargetOutline() const {
  const PatternContructor* pattern = game_.turning->patternConstructorPrefab.get();
  if (!pattern || !pattern->edgeCollider2D) return {};
  // The points are passed on as the collider holds them, with no transform applied.
  return pattern->edgeCollider2D->points();
}

float PlayerView::blankRadius() const {
  return game_.lathe.wood->height;
}

int PlayerView::titleLevel() const {
  if (!title_) return 0;
  return FirstNumber(title_->text).value_or(0);
}

const EvaluatingPanel* PlayerView::results() const {
  return game_.evaluation ? game_.evaluation->evaluatingPanel.get() : nullptr;
}

platform::Button* PlayerView::rateLater() const {
  if (!game_.rateView || !game_.rateView->gameObject().activeInHierarchy()) return nullptr;
  // May still be null while the prompt is up, if no button named "No" was found.
  return rateLater_;
}

bool PlayerView::videoShown() const {
  const AdvertOverlay* overlay = advert();
  // The title is compared as well because an active overlay alone does not tell a rewarded video
  // from another advert.
  return overlay && overlay->content && overlay->content->activeInHierarchy() &&
         overlay->textTitle && overlay->textTitle->text == AdvertOverlay::kVideoTitle;
}

int PlayerView::shownMoney() const {
  const CashInfoView* cash = CashInfoView::Instance(engine_);
  // Reads the text on screen, not a stored balance; 0 means no view, no digits or a real zero.
  return cash ? FirstNumber(cash->shownText()).value_or(0) : 0;
}

bool PlayerView::coinsFlying() const {
  const CashInfoView* cash = CashInfoView::Instance(engine_);
  return cash && cash->coinsInFlight() > 0;
}

std::optional<int> FirstNumber(const std::string& text) {
  // The cast to unsigned char matters, as isdigit is undefined for negative char values. For
  // "Level 12" the scan stops at index 6, and the value then grows from 1 to 12. Signs are passed
  // over and the first non-digit ends the number, so "87.5%" gives 87. The number must fit in an
  // int.
  size_t i = 0;
  while (i < text.size() && !std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
  if (i == text.size()) return std::nullopt;
  int value = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
    value = value * 10 + (text[i] - '0');
  return value;
}

}  // namespace spindle::autoplay
