#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "platform/core/object.h"
#include "platform/engine.h"
#include "platform/ui/ui_raycast.h"

namespace platform {

// Brings touches to the widgets. Made and owned by the engine (Engine::ui), whose event system
// asks it whether a finger is over a widget. In BeforeFrame, for every touch:
// - began: the topmost raycast target is hit; its object (or the nearest ancestor that
//   handles each) gets pointer down, and is remembered for up, click and drag;
// - moved: a drag handler starts dragging past `dragThreshold` (at once for sliders) and
//   follows the finger; a drag on something other than the pressed object ends the press
//   without a click (a scroll view dragged from one of its buttons);
// - ended: drag end, pointer up, and a click when the finger lifts over the same click
//   handler it came down on; cancelled: drag end and pointer up, no click.
class UiSystem : public EngineSystem, public Raycaster {
 public:
  explicit UiSystem(Engine& engine);
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;
  ~UiSystem() override;

  // How far (screen pixels) a finger must move before a scroll view takes it as a drag.
  float dragThreshold = 10;

  void BeforeFrame() override;
  bool HitsWidget(glm::vec2 screenPosition) const override;
  UiHit Raycast(glm::vec2 screenPosition) const;

 private:
  struct Pointer {
    int fingerId = 0;
    glm::vec2 pressPosition{0.0f};
    Ref<GameObject> pressedObject;
    Ref<Component> upTarget;
    Ref<Component> clickTarget;
    Ref<Component> dragTarget;
    bool dragging = false;
    bool eligibleForClick = false;
  };

  void Press(const Touch& touch);
  void Move(Pointer& pointer, const Touch& touch);
  void Lift(Pointer& pointer, const Touch& touch, bool canceled);

  Engine& engine_;
  std::vector<Pointer> pointers_;
};

}  // namespace platform
