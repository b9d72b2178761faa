/*
 * Maps the target's point to a screen pixel and that to canvas units each LateUpdate; the widget
 * stays put when the rect, camera, target or a usable canvas is missing.
 */
#include "presentation/follow_lathe_point.h"

#include "platform/render/camera.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "presentation/lathe_plane.h"

namespace spindle {

void FollowLathePoint::LateUpdate() {
  auto* rect = gameObject().GetComponent<platform::RectTransform>();
  const platform::Camera* camera = platform::Camera::main(gameObject().scene());
  if (!rect || !camera || !target) return;
  const platform::Canvas* canvas = rect->canvas();
  if (!canvas || canvas->scaleFactor() <= 0) return;
  const glm::vec3 p = target->position();
  const glm::vec2 pixel = lathe_plane::ToScreen(*camera, glm::vec2(p.x, p.y) + offset);
  // Anchors at the bottom-left, where pixels are counted from, so dividing by the scale is enough:
  // pixel 300 at scale 1.5 becomes 200.
  rect->anchorMin = rect->anchorMax = glm::vec2(0.0f);
  rect->anchoredPosition = pixel / canvas->scaleFactor();
}

}  // namespace spindle
