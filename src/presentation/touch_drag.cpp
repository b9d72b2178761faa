/*
 * Turns the frame's first touch into steps on the lathe plane. A touch that begins off the
 * interface opens the drag, moves add to it, and its end adds a last step before closing it. Steps
 * are added to `move`, never assigned, so the caller can gather several frames and must clear it
 * itself.
 */
#include "presentation/touch_drag.h"

#include "platform/render/camera.h"
#include "presentation/lathe_plane.h"
#include "presentation/touch_utility.h"
#include "turning/math_extension.h"

namespace spindle {

TouchDrag::Phase TouchDrag::Update(const platform::Camera& camera, float limit, glm::vec2& move) {
  // The touches of the camera's engine.
  platform::Engine& engine = camera.engine();
  if (!TouchUtility::Enabled(engine) || TouchUtility::TouchCount(engine) == 0) return Phase::None;
  const platform::Touch& touch = TouchUtility::GetTouch(engine, 0);
  if (touch.phase == platform::TouchPhase::Began) {
    // Decided only as the touch begins: a drag that later passes over a widget goes on.
    touched_ = !TouchUtility::TouchedUI(engine, touch.fingerId);
    if (!touched_) return Phase::None;
    previous_ = lathe_plane::FromScreen(camera, touch.position);
    return Phase::Began;
  }
  const bool ended = touch.phase == platform::TouchPhase::Ended;
  if (!touched_ || (!ended && touch.phase != platform::TouchPhase::Moved)) return Phase::None;
  const glm::vec2 p = lathe_plane::FromScreen(camera, touch.position);
  move += MathExtension::LimitLength(p - previous_, limit);
  previous_ = p;
  if (!ended) return Phase::Moved;
  touched_ = false;
  return Phase::Ended;
}

}  // namespace spindle
