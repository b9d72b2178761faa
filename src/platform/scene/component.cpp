/*
 * Turns changes of the enabled flag and of the object's activity into Awake, OnEnable and
 * OnDisable calls, and hands routines to the engine's scheduler with this component as their
 * owner. The accessors go through owner_, so they need an attached component.
 */
#include "platform/scene/component.h"

#include "platform/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

namespace platform {

Transform& Component::transform() const {
  return owner_->transform();
}
Engine& Component::engine() const {
  return owner_->scene().engine();
}
const std::string& Component::name() const {
  return owner_->name;
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // A constructor may get here before there is an owner; Attach refreshes later.
  if (owner_) RefreshLive();
}

void Component::RefreshLive() {
  GameObject& object = *owner_;
  if (object.activeInHierarchy() && !awake_ && !destroyRequested_) {
    awake_ = true;
    Awake();  // may change activity or the enabled flag: read them afresh below
  }
  const bool wanted = enabled_ && awake_ && object.activeInHierarchy() && !destroyRequested_;
  // live_ changes before the hook runs, so a SetEnabled call inside the hook sees the new state
  // and does not repeat it.
  if (wanted && !live_) {
    live_ = true;
    OnEnable();
    if (!started_) object.scene().QueueStart(*this);
  } else if (!wanted && live_) {
    live_ = false;
    OnDisable();
  }
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!owner_->activeInHierarchy()) return {};
  return engine().routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
  engine().routines().Stop(handle);
}

void Component::StopAllRoutines() {
  engine().routines().StopAll(*this);
}

}  // namespace platform
