/*
 * Decides each frame whether the first-cut lesson applies, fades the hint towards that state and,
 * while it is shown, moves the finger from the chisel to the wood. The path is worked out in world
 * space, then converted to canvas units.
 */
#include "turning/first_cut_hint.h"

#include <algorithm>
#include <cmath>

#include "game/user_data.h"
#include "platform/engine.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "presentation/lathe_plane.h"

namespace spindle {

void FirstCutHint::LateUpdate() {
  const WoodShapeController* wood = turning ? turning->woodShapeController.get() : nullptr;
  const Chisel* chisel = turning ? turning->currentChisel() : nullptr;
  const bool freshBlank = wood && wood->polygon() && wood->polygon()->size() == 4;
  // Latches: nothing clears cut_, so a later fresh blank does not bring the hint back on this
  // component.
  if (wood && !freshBlank) cut_ = true;
  shown_ = !cut_ && freshBlank && chisel && UserData::Current(engine()) && UserData::Current(engine())->level == 1;
  const float dt = engine().time().deltaTime();
  // Runs before the return below so that the hint can still fade out, in a third of a second.
  if (group) group->alpha = std::clamp(group->alpha + (shown_ ? 3.0f : -3.0f) * dt, 0.0f, 1.0f);
  if (!shown_ || !finger) return;

  // The finger rises from the blade to just inside the wood, easing out, then starts again.
  clock_ = std::fmod(clock_ + dt, kLoopSeconds);
  // The rise takes 1.2 of the 1.6 seconds and the finger rests for the remainder; at 0.6 seconds t
  // is 0.5 and eased 0.75.
  const float t = std::min(clock_ / (kLoopSeconds * 0.75f), 1.0f);
  const float eased = 1 - (1 - t) * (1 - t);
  const glm::vec3 c = chisel->transform().position();
  const float from = c.y + 1.0f, to = wood->transform().position().y - wood->height + 0.4f;
  const platform::Camera* camera = platform::Camera::main(gameObject().scene());
  const platform::Canvas* canvas = finger->canvas();
  if (!camera || !canvas || canvas->scaleFactor() <= 0) return;
  const glm::vec2 pixel = lathe_plane::ToScreen(*camera, {c.x, from + (to - from) * eased});
  finger->anchorMin = finger->anchorMax = glm::vec2(0.0f);
  finger->anchoredPosition = pixel / canvas->scaleFactor();
}

}  // namespace spindle
