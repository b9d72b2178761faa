#pragma once

#include <string>

#include "platform/core/object.h"
#include "platform/routine/routine.h"

namespace platform {

class Engine;
class GameObject;
class Transform;
class Collider2D;
struct Collision2D;

// Behaviour attached to a scene object. The engine calls the hooks below at fixed moments of
// the frame (see Engine::Frame); a component whose object is inactive gets none of them.
// Public fields of derived components are their scene configuration; copying a scene object
// copies its components with their copy constructors, then VisitRefs points the copies' Refs
// into the copied hierarchy.
class Component : public Object {
 public:
  Component() = default;
  // A copy keeps the configuration (the enabled flag) but none of the runtime state.
  Component(const Component& other) : Object(other), enabled_(other.enabled_) {}
  Component& operator=(const Component&) = delete;
  ~Component() override = default;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  Engine& engine() const;
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  // Enabling or disabling runs OnEnable / OnDisable at once when the object is active.
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const { return live_; }
  // True once Destroy has been asked for this component or its object.
  bool destroyRequested() const { return destroyRequested_; }

  // Starts a routine owned by this component: it runs at once up to its first wait, and is
  // stopped when this component's object is deactivated or destroyed.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  // Names every Ref this component holds (`visit(a, b, list)`), so that a copy of its
  // hierarchy points them at the copies. A component with Ref fields overrides this and calls
  // its base's first; a Ref it leaves out keeps pointing at the original's target.
  virtual void VisitRefs(RefVisitor& /*visit*/) {}

 protected:
  // The lifecycle, in the order the engine calls it.
  virtual void Awake() {}  // once, when the object is first active
  virtual void OnEnable() {}
  virtual void Start() {}  // once, before the first FixedUpdate or Update
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  // Contacts of the 2D colliders on this object, reported after each physics step: enter and
  // exit once per pair of colliders, stay once per step while they touch.
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
  virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
  virtual void OnCollisionStay2D(const Collision2D& /*collision*/) {}
  virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
  virtual void OnDestroy() {}  // only for components that were awake

 private:
  friend class GameObject;
  friend class Scene;
  friend class Engine;
  friend class PhysicsWorld2D;  // reports contacts

  // Brings OnEnable / OnDisable in line with the enabled flag and the object's activity.
  void RefreshLive();

  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awake_ = false;
  bool live_ = false;  // OnEnable has run more recently than OnDisable
  bool started_ = false;
  bool destroyRequested_ = false;
};

}  // namespace platform
