#pragma once

#include <glm/vec2.hpp>

namespace platform {
class Camera;
}

namespace spindle {

// One finger dragging a tool across the lathe plane, as the chisel and the sponge are dragged:
// the first touch drags unless it began on the interface, and each frame's step of the finger
// is limited in length (the finger is still followed exactly: the next step starts from it).
class TouchDrag {
 public:
  enum class Phase { None, Began, Moved, Ended };

  // Reads this frame's first touch and adds its step, at most `limit` long, to `move`.
  Phase Update(const platform::Camera& camera, float limit, glm::vec2& move);
  // A drag is in progress: its finger is down.
  bool touched() const { return touched_; }
  // Forgets the drag in progress (the tool was put away).
  void Cancel() { touched_ = false; }

 private:
  bool touched_ = false;
  glm::vec2 previous_{0.0f};  // the finger's last point on the plane
};

}  // namespace spindle
