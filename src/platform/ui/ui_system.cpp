#include "platform/ui/ui_system.h"

#include <algorithm>
#include <vector>

#include "platform/ui/graphic.h"
#include "platform/ui/pointer_handlers.h"

namespace platform {
namespace {

// The first live component implementing T on `object` or its ancestors.
template <class T>
Component* FindHandler(GameObject* object) {
  for (; object; object = object->transform().parent() ? &object->transform().parent()->gameObject()
                                                       : nullptr)
    for (Component* c : object->components())
      if (dynamic_cast<T*>(c) && c->isActiveAndEnabled()) return c;
  return nullptr;
}

// The handler behind `ref`, if it still exists and takes calls.
template <class T>
T* Live(const Ref<Component>& ref) {
  Component* c = ref.get();
  return c && c->isActiveAndEnabled() ? dynamic_cast<T*>(c) : nullptr;
}

}  // namespace

UiSystem::UiSystem(Engine& engine) : engine_(engine) {
  engine_.AddSystem(this);
  engine_.eventSystem().AddRaycaster(this);
}

UiSystem::~UiSystem() {
  engine_.eventSystem().RemoveRaycaster(this);
  engine_.RemoveSystem(this);
}

UiHit UiSystem::Raycast(glm::vec2 screenPosition) const {
  return RaycastUi(engine_.scene(), screenPosition);
}

bool UiSystem::HitsWidget(glm::vec2 screenPosition) const {
  return static_cast<bool>(Raycast(screenPosition));
}

void UiSystem::BeforeFrame() {
  const std::vector<Touch> touches = engine_.input().touches();
  // A finger that vanished without ending (input reset) leaves no stale press behind.
  std::erase_if(pointers_, [&](const Pointer& p) {
    return std::none_of(touches.begin(), touches.end(),
                        [&](const Touch& t) { return t.fingerId == p.fingerId; });
  });
  for (const Touch& touch : touches) {
    auto it = std::find_if(pointers_.begin(), pointers_.end(),
                           [&](const Pointer& p) { return p.fingerId == touch.fingerId; });
    if (touch.phase == TouchPhase::Began) {
      if (it != pointers_.end()) pointers_.erase(it);
      Press(touch);
      continue;
    }
    if (it == pointers_.end()) continue;
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
      Pointer pointer = *it;
      pointers_.erase(it);
      Lift(pointer, touch, touch.phase == TouchPhase::Canceled);
    } else {
      Move(*it, touch);
    }
  }
}

void UiSystem::Press(const Touch& touch) {
  Pointer p;
  p.fingerId = touch.fingerId;
  p.pressPosition = touch.position;
  const UiHit hit = Raycast(touch.position);
  GameObject* object = hit.object;
  p.pressedObject = object;
  p.upTarget = FindHandler<PointerUpHandler>(object);
  p.clickTarget = FindHandler<PointerClickHandler>(object);
  p.dragTarget = FindHandler<DragHandler>(object);
  p.eligibleForClick = true;
  const Ref<Component> downTarget = FindHandler<PointerDownHandler>(object);
  pointers_.push_back(p);
  if (auto* h = Live<PointerDownHandler>(downTarget))
    h->OnPointerDown({touch.fingerId, touch.position, touch.deltaPosition, touch.position, object});
}

void UiSystem::Move(Pointer& p, const Touch& touch) {
  const PointerEventData e{touch.fingerId, touch.position, touch.deltaPosition, p.pressPosition,
                           p.pressedObject.get()};
  auto* drag = Live<DragHandler>(p.dragTarget);
  if (!drag) return;
  if (!p.dragging) {
    const bool moved = touch.position != p.pressPosition;
    const bool past = glm::length(touch.position - p.pressPosition) >= dragThreshold;
    if (!(drag->DragsWithoutThreshold() ? moved : past)) return;
    p.dragging = true;
    // Dragging something else than what was pressed (a scroll view under a button) takes
    // the finger away from the pressed widget: it is released and will not be clicked.
    Component* dragComponent = p.dragTarget.get();
    Component* upComponent = p.upTarget.get();
    Component* clickComponent = p.clickTarget.get();
    const bool samePress =
        (upComponent && &upComponent->gameObject() == &dragComponent->gameObject()) ||
        (clickComponent && &clickComponent->gameObject() == &dragComponent->gameObject());
    if (!samePress) {
      p.eligibleForClick = false;
      const Ref<Component> up = p.upTarget;
      p.upTarget = nullptr;
      if (auto* h = Live<PointerUpHandler>(up)) h->OnPointerUp(e);
    }
    if ((drag = Live<DragHandler>(p.dragTarget))) drag->OnBeginDrag(e);
  }
  if (touch.deltaPosition == glm::vec2(0.0f)) return;
  if ((drag = Live<DragHandler>(p.dragTarget))) drag->OnDrag(e);
}

void UiSystem::Lift(Pointer& p, const Touch& touch, bool canceled) {
  const PointerEventData e{touch.fingerId, touch.position, touch.deltaPosition, p.pressPosition,
                           p.pressedObject.get()};
  // The last movement still drags (the lift may come with a move in the same frame).
  if (!canceled) Move(p, touch);
  if (p.dragging)
    if (auto* h = Live<DragHandler>(p.dragTarget)) h->OnEndDrag(e);
  if (auto* h = Live<PointerUpHandler>(p.upTarget)) h->OnPointerUp(e);
  if (canceled || !p.eligibleForClick || !p.clickTarget) return;
  const UiHit hit = Raycast(touch.position);
  if (FindHandler<PointerClickHandler>(hit.object) != p.clickTarget.get()) return;
  // Every click handler on that object hears the click (a button and its click sound), even
  // when an earlier one hides the object.
  std::vector<Ref<Component>> handlers;
  for (Component* c : p.clickTarget->gameObject().components())
    if (dynamic_cast<PointerClickHandler*>(c) && c->isActiveAndEnabled()) handlers.emplace_back(c);
  for (const Ref<Component>& handler : handlers)
    if (Component* c = handler.get(); c && !c->destroyRequested())
      dynamic_cast<PointerClickHandler*>(c)->OnPointerClick(e);
}

}  // namespace platform
