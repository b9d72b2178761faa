#pragma once

#include <functional>
#include <vector>

#include "platform/core/object.h"
#include "platform/scene/component.h"

namespace platform {

// A widget's notification (a click, a new slider value) with two kinds of listeners:
// - bindings to a component's method, which are scene data: a copy of the widget keeps them,
//   and a binding to a component inside the copied hierarchy calls the copy's component
//   (its widget names the event in VisitRefs). A binding whose component is gone is skipped.
// - callables added at run time, which a copy does not keep: what they capture would still
//   point at the original.
template <class... Args>
class UiEvent {
 public:
  UiEvent() = default;
  UiEvent(const UiEvent& other) : bindings_(other.bindings_) {}
  UiEvent& operator=(const UiEvent& other) {
    bindings_ = other.bindings_;
    listeners_.clear();
    return *this;
  }

  template <class T>
  void AddListener(T* target, void (T::*method)(Args...)) {
    bindings_.push_back({Ref<Component>(target), [method](Component& c, Args... args) {
                           (static_cast<T&>(c).*method)(args...);
                         }});
  }
  void AddListener(std::function<void(Args...)> listener) {
    listeners_.push_back(std::move(listener));
  }
  void RemoveAllListeners() {
    bindings_.clear();
    listeners_.clear();
  }
  size_t listenerCount() const { return bindings_.size() + listeners_.size(); }
  // The bindings' targets, for the widget's VisitRefs.
  void VisitRefs(RefVisitor& visit) {
    for (Binding& b : bindings_) visit(b.target);
  }

  // Calls the bindings, then the callables, in the order they were added. A listener may add
  // listeners; those are called from the next notification on.
  void Invoke(Args... args) {
    const std::vector<Binding> bindings = bindings_;
    const std::vector<std::function<void(Args...)>> listeners = listeners_;
    for (const Binding& b : bindings)
      if (Component* c = b.target.get(); c && !c->destroyRequested()) b.call(*c, args...);
    for (const auto& listener : listeners) listener(args...);
  }

 private:
  struct Binding {
    Ref<Component> target;
    std::function<void(Component&, Args...)> call;
  };
  std::vector<Binding> bindings_;
  std::vector<std::function<void(Args...)>> listeners_;
};

}  // namespace platform
