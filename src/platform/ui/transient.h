#pragma once

#include <utility>

namespace platform {

// A runtime value inside a component that a copy of the component does not inherit: copying a
// widget (Scene::Instantiate) copies its configuration, while the copy starts unpressed,
// undragged and so on. Lets the widgets keep their default copy constructors.
template <class T>
class Transient {
 public:
  Transient() = default;
  Transient(const Transient&) {}
  Transient& operator=(const Transient&) { return *this; }
  Transient& operator=(T v) {
    value_ = std::move(v);
    return *this;
  }

  T& operator*() { return value_; }
  const T& operator*() const { return value_; }
  T* operator->() { return &value_; }
  const T* operator->() const { return &value_; }

 private:
  T value_{};
};

}  // namespace platform
