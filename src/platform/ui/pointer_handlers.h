#pragma once

#include <glm/vec2.hpp>

namespace platform {

class GameObject;

// What a widget is told about the finger that acts on it. Positions are in screen pixels
// from the bottom-left, as touches are.
struct PointerEventData {
  int fingerId = 0;
  glm::vec2 position{0.0f};
  glm::vec2 delta{0.0f};                // movement since the previous frame
  glm::vec2 pressPosition{0.0f};        // where the finger came down
  GameObject* pressedObject = nullptr;  // the raycast target the finger came down on
};

// Interfaces a component implements to hear about pointers. The UI system sends each to the
// first object, from the one under the finger up through its parents, that has an active and
// enabled component implementing it.
class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& e) = 0;
};

// Sent to the object that got the pointer down, when the finger lifts (wherever it is).
class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& e) = 0;
};

// Sent when the finger lifts over the same object it came down on, unless a drag started.
class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& e) = 0;
};

// A drag starts once the finger has moved `UiSystem::dragThreshold` pixels from where it came
// down (at once for handlers that say so), then follows the finger until it lifts.
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void OnBeginDrag(const PointerEventData& /*e*/) {}
  virtual void OnDrag(const PointerEventData& e) = 0;
  virtual void OnEndDrag(const PointerEventData& /*e*/) {}
  // Sliders follow the finger from the first pixel; scroll views wait for the threshold so
  // that a tap on a button inside them still clicks.
  virtual bool DragsWithoutThreshold() const { return false; }
};

}  // namespace platform
