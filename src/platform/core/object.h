#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace platform {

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

class RefVisitor;

// Says which kind of Ref was dereferenced while empty, then aborts: a scene set-up fault.
[[noreturn]] void DereferencedEmptyRef(const std::type_info& target);
// The type's name as written in the source.
std::string TypeName(const std::type_info& type);

// What every Ref holds, whatever its target type: the target's token.
class RefBase {
 protected:
  RefBase() = default;
  explicit RefBase(const Object* target) {
    if (target) token_ = target->token();
  }
  Object* target() const { return token_ ? *token_ : nullptr; }

 private:
  friend class RefVisitor;
  std::shared_ptr<Object*> token_;
};

// A non-owning reference to a scene object or component that reads as empty once its target
// has been destroyed (at the end of the frame in which it was destroyed).
template <class T>
class Ref : public RefBase {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : RefBase(static_cast<const Object*>(target)) {}
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}
  Ref& operator=(T* target) { return *this = Ref(target); }

  T* get() const { return static_cast<T*>(target()); }
  // Debug builds check these: an empty Ref names its type and aborts rather than crash later.
  T* operator->() const { return Checked(); }
  T& operator*() const { return *Checked(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }

 private:
  T* Checked() const {
    T* target = get();
#ifndef NDEBUG
    if (!target) DereferencedEmptyRef(typeid(T));
#endif
    return target;
  }
};

// Walks the Refs a component names in its VisitRefs: `visit(a, b, list)` takes Refs, lists of
// Refs and anything with a VisitRefs of its own (a widget's event, say). Copying a hierarchy
// uses one to point the copies' Refs at the copied objects.
class RefVisitor {
 public:
  virtual ~RefVisitor() = default;

  template <class... Fields>
  void operator()(Fields&... fields) {
    (Each(fields), ...);
  }

 protected:
  virtual void Visit(RefBase& ref) = 0;

  static Object* TargetOf(const RefBase& ref) { return ref.target(); }
  // Points `ref` at `target`, an object of the same type as its present target.
  static void Retarget(RefBase& ref, const Object& target) { ref.token_ = target.token(); }

 private:
  template <class T>
  void Each(Ref<T>& ref) {
    Visit(ref);
  }
  template <class T>
  void Each(std::vector<T>& list) {
    for (T& item : list) Each(item);
  }
  template <class T>
  requires requires(T& t, RefVisitor& v) { t.VisitRefs(v); }
  void Each(T& field) { field.VisitRefs(*this); }
};

}  // namespace platform
