#include "platform/tween/tween.h"

#include <algorithm>

#include "platform/scene/transform.h"
#include "platform/time/time.h"
#include "platform/ui/canvas_group.h"

namespace platform {
namespace {

// At the end of the curve the end value itself: start + (end - start) * 1 can miss it by a
// rounding error (from 1e8 to 1 it gives 0).
template <class T>
T Lerp(T start, T end, float k) {
  return k == 1.0f ? end : start + (end - start) * k;
}

}  // namespace

template <class T, class V, class Read, class Write>
Tween& TweenManager::Property(T& target, V end, float duration, Read read, Write write) {
  Ref<T> ref(&target);
  return Add(
             [ref, end, read, write] {
               const V start = read(*ref);
               return std::function<void(float)>([ref, start, end, write](float k) {
                 if (ref) write(*ref, Lerp(start, end, k));
               });
             },
             duration)
      .SetTarget(target);
}

Tween& TweenManager::Add(std::function<std::function<void(float)>()> begin, float duration) {
  auto tween = std::make_unique<Tween>();
  tween->id_ = nextId_++;
  tween->begin_ = std::move(begin);
  tween->duration_ = std::max(0.0f, duration);
  tween->createdFrame_ = time_.frameCount();
  tweens_.push_back(std::move(tween));
  return *tweens_.back();
}

Tween& TweenManager::To(std::function<float()> getter, std::function<void(float)> setter, float end,
                        float duration) {
  return Add(
      [getter = std::move(getter), setter = std::move(setter), end] {
        const float start = getter();
        return std::function<void(float)>(
            [setter, start, end](float k) { setter(Lerp(start, end, k)); });
      },
      duration);
}

Tween& TweenManager::Move(Transform& transform, glm::vec3 end, float duration) {
  return Property(
      transform, end, duration, [](const Transform& t) { return t.position(); },
      [](Transform& t, glm::vec3 p) { t.SetPosition(p); });
}

Tween& TweenManager::LocalMove(Transform& transform, glm::vec3 end, float duration) {
  return Property(
      transform, end, duration, [](const Transform& t) { return t.localPosition(); },
      [](Transform& t, glm::vec3 p) { t.SetLocalPosition(p); });
}

Tween& TweenManager::Scale(Transform& transform, float end, float duration) {
  return Property(
      transform, glm::vec3(end), duration, [](const Transform& t) { return t.localScale(); },
      [](Transform& t, glm::vec3 s) { t.SetLocalScale(s); });
}

Tween& TweenManager::Fade(CanvasGroup& group, float end, float duration) {
  return Property(
      group, end, duration, [](const CanvasGroup& g) { return g.alpha; },
      [](CanvasGroup& g, float a) { g.alpha = a; });
}

void TweenManager::Kill(uint64_t id, bool complete) {
  // By index: the completion callback may start tweens and so grow the list.
  for (size_t i = 0; i < tweens_.size(); ++i) {
    Tween* tween = tweens_[i].get();
    if (tween->id_ != id || tween->killed_) continue;
    tween->killed_ = true;
    // A tween whose target is gone is dropped silently, as the next pass would drop it: its
    // start value cannot be read nor its end value set.
    const bool targetGone = tween->hasTarget_ && !*tween->target_;
    if (complete && !targetGone) {
      if (!tween->apply_) tween->apply_ = tween->begin_();
      tween->apply_(tween->Eased(1.0f));
      if (tween->onComplete_) tween->onComplete_();
    }
  }
}

int TweenManager::KillAll(const Object& target, bool complete) {
  std::vector<uint64_t> ids;
  for (auto& tween : tweens_)
    if (tween->hasTarget_ && !tween->killed_ && tween->target_ == target.token())
      ids.push_back(tween->id_);
  for (uint64_t id : ids) Kill(id, complete);
  return static_cast<int>(ids.size());
}

bool TweenManager::IsTweening(uint64_t id) const {
  return std::any_of(tweens_.begin(), tweens_.end(),
                     [id](const auto& t) { return t->id_ == id && !t->killed_; });
}

size_t TweenManager::activeCount() const {
  return static_cast<size_t>(
      std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->killed_; }));
}

void TweenManager::Tick() {
  // Callbacks may start tweens: those wait for the next frame (their createdFrame is now).
  for (size_t i = 0; i < tweens_.size(); ++i) {
    Tween& tw = *tweens_[i];
    if (tw.killed_ || tw.createdFrame_ >= time_.frameCount()) continue;
    if (tw.hasTarget_ && !*tw.target_) {
      tw.killed_ = true;
      continue;
    }
    const float dt = tw.realTime_ ? time_.unscaledDeltaTime() : time_.deltaTime();
    tw.elapsed_ += dt;
    if (tw.elapsed_ < tw.delay_) continue;
    if (!tw.started_) {
      tw.started_ = true;
      tw.apply_ = tw.begin_();
    }
    const float run = tw.elapsed_ - tw.delay_;
    const bool done = run >= tw.duration_;
    const float t = done ? 1.0f : run / tw.duration_;
    tw.apply_(tw.Eased(t));
    if (tw.onUpdate_) tw.onUpdate_();
    if (tw.killed_) continue;  // killed by its own callback, and completed there if asked
    if (done) {
      tw.killed_ = true;
      // The vector may grow in the callback: copy it out first.
      auto onComplete = tweens_[i]->onComplete_;
      if (onComplete) onComplete();
    }
  }
  std::erase_if(tweens_, [](const auto& t) { return t->killed_; });
}

}  // namespace platform
