#pragma once

#include <glm/vec2.hpp>

namespace platform {
class Camera;
class RectTransform;
class Transform;
}  // namespace platform

namespace spindle {
namespace ui {
class WidgetKit;
}

// The part of the screen in which the player can see a tool and put a finger on it: a rect of
// the stage's interface (the screen less the row of controls along its bottom). A tool dragged
// toward an edge stops with its outline still inside, so it is never lost off the screen or
// behind a button.
namespace grab_area {

// The area of a stage's panel: the whole screen above `bottom` canvas units, where the row of
// controls ends. It draws nothing and catches no touch.
platform::RectTransform* Build(const ui::WidgetKit& kit, platform::Transform& panel, float bottom);

// Where a tool that moves from `from` toward `to` may go: `to`, held so that its outline (`lo`
// to `hi` around its position, on the lathe plane) stays inside `area` as `camera` shows it.
// A tool already outside (the screen changed under it) is not pulled in at once: it may only
// move back toward the area.
glm::vec2 Keep(const platform::RectTransform& area, const platform::Camera& camera, glm::vec2 lo,
               glm::vec2 hi, glm::vec2 from, glm::vec2 to);

}  // namespace grab_area
}  // namespace spindle
