#pragma once

#include <functional>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "platform/animation/animation_curve.h"
#include "platform/core/object.h"
#include "platform/tween/ease.h"

namespace platform {

class CanvasGroup;
class Time;
class Transform;

// One running tween. Configure it right after creating it (the calls chain); it starts on the
// next frame, takes its start value when its delay is over, and is removed once complete.
class Tween {
 public:
  Tween& SetEase(Ease ease) {
    ease_ = ease;
    curve_.reset();
    return *this;
  }
  // Eased by a curve over 0..1 instead (a scene's tuned ease, as the settings panel's pop-out).
  Tween& SetEase(AnimationCurve curve) {
    curve_ = std::make_shared<const AnimationCurve>(std::move(curve));
    return *this;
  }
  Tween& SetDelay(float seconds) {
    delay_ = seconds;
    return *this;
  }
  // Real time instead of game time: runs on while the time scale is 0.
  Tween& SetUpdate(bool realTime) {
    realTime_ = realTime;
    return *this;
  }
  Tween& OnUpdate(std::function<void()> callback) {
    onUpdate_ = std::move(callback);
    return *this;
  }
  Tween& OnComplete(std::function<void()> callback) {
    onComplete_ = std::move(callback);
    return *this;
  }
  // Ties the tween to an object: it is dropped silently once that object is gone.
  Tween& SetTarget(const Object& target) {
    target_ = target.token();
    hasTarget_ = true;
    return *this;
  }

  uint64_t id() const { return id_; }

 private:
  friend class TweenManager;

  float Eased(float t) const { return curve_ ? curve_->Evaluate(t) : Evaluate(ease_, t); }

  uint64_t id_ = 0;
  // Run when the delay is over: reads the start value and returns what applies an eased
  // fraction (0 at the start value, 1 at the end value).
  std::function<std::function<void(float)>()> begin_;
  std::function<void(float)> apply_;
  float duration_ = 0;
  float delay_ = 0;
  float elapsed_ = 0;
  Ease ease_ = Ease::OutQuad;
  std::shared_ptr<const AnimationCurve> curve_;  // replaces ease_ when set
  bool realTime_ = false;
  bool started_ = false;
  bool killed_ = false;
  int64_t createdFrame_ = 0;
  std::function<void()> onUpdate_, onComplete_;
  std::shared_ptr<Object*> target_;
  bool hasTarget_ = false;
};

// Runs every tween once a frame, after the routines, on the engine clock.
class TweenManager {
 public:
  explicit TweenManager(const Time& time) : time_(time) {}

  // A number through a getter and a setter.
  Tween& To(std::function<float()> getter, std::function<void(float)> setter, float end,
            float duration);
  // The world position of `transform`, in a straight line.
  Tween& Move(Transform& transform, glm::vec3 end, float duration);
  Tween& LocalMove(Transform& transform, glm::vec3 end, float duration);
  // Uniform local scale.
  Tween& Scale(Transform& transform, float end, float duration);
  Tween& Fade(CanvasGroup& group, float end, float duration);

  // Stops the tween without completing it, or (with `complete`) jumps it to its end first.
  void Kill(uint64_t id, bool complete = false);
  // Stops every tween tied to `target`; returns how many.
  int KillAll(const Object& target, bool complete = false);
  bool IsTweening(uint64_t id) const;
  size_t activeCount() const;

  void Tick();

 private:
  Tween& Add(std::function<std::function<void(float)>()> begin, float duration);
  // A tween of one property of a scene object, dropped once the object is gone: `read` takes
  // the start value when the delay is over, `write` sets each value on the way to `end`.
  template <class T, class V, class Read, class Write>
  Tween& Property(T& target, V end, float duration, Read read, Write write);

  const Time& time_;
  std::vector<std::unique_ptr<Tween>> tweens_;
  uint64_t nextId_ = 1;
};

}  // namespace platform
