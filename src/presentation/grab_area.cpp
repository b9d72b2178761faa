#include "presentation/grab_area.h"

#include <algorithm>

#include <glm/common.hpp>

#include "platform/ui/rect_transform.h"
#include "presentation/lathe_plane.h"
#include "presentation/ui_kit.h"

namespace spindle::grab_area {

platform::RectTransform* Build(const ui::WidgetKit& kit, platform::Transform& panel, float bottom) {
  platform::RectTransform* area = kit.Rect(panel, "Grab Area", {});
  area->anchorMin = {0, 0};
  area->anchorMax = {1, 1};
  area->pivot = {0.5f, 1};
  area->anchoredPosition = {0, 0};
  area->sizeDelta = {0, -bottom};
  return area;
}

glm::vec2 Keep(const platform::RectTransform& area, const platform::Camera& camera, glm::vec2 lo,
               glm::vec2 hi, glm::vec2 from, glm::vec2 to) {
  const platform::UiRect pixels = area.screenRect();
  const glm::vec2 a = lathe_plane::FromScreen(camera, pixels.min);
  const glm::vec2 b = lathe_plane::FromScreen(camera, pixels.max());
  // The positions at which the outline fits; an outline wider than the area keeps its left or
  // bottom edge in.
  const glm::vec2 low = glm::min(a, b) - lo;
  const glm::vec2 high = glm::max(glm::max(a, b) - hi, low);
  return glm::clamp(to, glm::min(low, from), glm::max(high, from));
}

}  // namespace spindle::grab_area
