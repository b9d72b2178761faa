/*
 * Answers the bot's screen questions by querying the live engine on each call, so results hold
 * only for the current frame. Presses are tested by UI raycast. Distances go through the camera a
 * derived view supplies, so that camera must exist before any mapping.
 */
#include "scenes/autoplay/lathe_view.h"

#include "platform/engine.h"
#include "platform/physics2d/physics_2d.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_raycast.h"
#include "presentation/lathe_plane.h"

namespace spindle::autoplay {

std::optional<glm::vec2> LatheView::PressPoint(const platform::Button* button) const {
  if (!button || !button->gameObject().activeInHierarchy() || !button->enabled() ||
      !button->IsInteractable())
    return std::nullopt;
  const auto* rect = button->gameObject().GetComponent<platform::RectTransform>();
  if (!rect) return std::nullopt;
  const glm::vec2 centre = rect->screenRect().center();
  // Pressable when a finger there would reach the button (its image or its label).
  const platform::UiHit hit = platform::RaycastUi(engine_.scene(), centre);
  // The hit may be a child such as the label, so climb its parents; reaching the root without
  // meeting the button means something else takes the touch.
  for (const platform::GameObject* o = hit.object; o;) {
    if (o == &button->gameObject()) return centre;
    const platform::Transform* parent = o->transform().parent();
    o = parent ? &parent->gameObject() : nullptr;
  }
  return std::nullopt;
}

bool LatheView::FreeAt(glm::vec2 pixel) const {
  return !platform::RaycastUi(engine_.scene(), pixel);
}

glm::vec2 LatheView::screenSize() const {
  return {static_cast<float>(engine_.screen().width), static_cast<float>(engine_.screen().height)};
}

glm::vec2 LatheView::ToWorld(glm::vec2 pixel) const {
  return lathe_plane::FromScreen(*camera(), pixel);  // the tools' own mapping
}

glm::vec2 LatheView::PixelsPerUnit() const {
  const glm::vec2 centre = screenSize() * 0.5f;
  // Measures a 100-pixel diagonal: if it spans 0.5 units in x, that axis gives 200. The sign
  // survives, so an axis running against the pixels comes out negative.
  const glm::vec2 span = ToWorld(centre + glm::vec2(100.0f)) - ToWorld(centre);
  return {100.0f / span.x, 100.0f / span.y};
}

std::vector<glm::vec2> ChiselOutlineOf(const platform::GameObject& chisel) {
  const auto* collider = chisel.GetComponent<platform::PolygonCollider2D>();
  // PlanCarve turns an empty outline into an empty plan, so PlanBestCarve passes over this chisel.
  if (!collider) return {};
  std::vector<glm::vec2> outline;
  for (const glm::vec2& p : collider->points()) outline.push_back(p + collider->offset);
  return outline;
}

}  // namespace spindle::autoplay
