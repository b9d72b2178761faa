#pragma once

#include <memory>
#include <vector>

namespace platform {

class Object;

// While an object hierarchy is being copied, every Ref copied along with it is recorded here, so
// that Refs pointing inside the copied hierarchy can be pointed at the copies afterwards.
class RefCopyRecorder {
 public:
  static RefCopyRecorder* active;
  std::vector<std::shared_ptr<Object*>*> copiedTokens;
};

// Base of everything the scene owns (scene objects and components). Each object has a token
// that Refs share; the token reads null once the object is gone, so a Ref never dangles.
class Object {
 public:
  Object() : token_(std::make_shared<Object*>(this)) {}
  // A copy is a new object with its own identity.
  Object(const Object&) : token_(std::make_shared<Object*>(this)) {}
  Object& operator=(const Object&) { return *this; }
  virtual ~Object() { *token_ = nullptr; }

  const std::shared_ptr<Object*>& token() const { return token_; }

 private:
  std::shared_ptr<Object*> token_;
};

// A non-owning reference to a scene object or component that reads as empty once its target
// has been destroyed (at the end of the frame in which it was destroyed).
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) {
    if (target) token_ = static_cast<const Object*>(target)->token();
  }
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) { Record(); }
  Ref(const Ref& other) : token_(other.token_) { Record(); }
  Ref(Ref&&) noexcept = default;
  Ref& operator=(const Ref&) = default;
  Ref& operator=(Ref&&) noexcept = default;
  Ref& operator=(T* target) { return *this = Ref(target); }

  T* get() const { return token_ ? static_cast<T*>(*token_) : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }

 private:
  template <class U>
  friend class Ref;

  void Record() {
    if (RefCopyRecorder::active) RefCopyRecorder::active->copiedTokens.push_back(&token_);
  }

  std::shared_ptr<Object*> token_;
};

}  // namespace platform
