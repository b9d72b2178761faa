/*
 * Runs each layer's current state on the game clock and writes its curves to transforms. Play
 * picks a state and sets its time to 0, Update advances the time, and both hand over to Apply,
 * which samples the tracks and finds their objects through Target. playing_ matches layers by
 * index, and a state of -1 marks a layer that plays nothing. Update applies layers in index order,
 * so where two drive the same property the later one's value stands.
 */
#include "platform/animation/animator.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"

namespace platform {

void Animator::Play(const std::string& stateName, int layer) {
  playing_.resize(layers.size());
  for (size_t l = 0; l < layers.size(); ++l) {
    if (layer >= 0 && static_cast<size_t>(layer) != l) continue;
    const auto& states = layers[l].states;
    auto it = std::find_if(states.begin(), states.end(),
                           [&](const AnimatorState& s) { return s.name == stateName; });
    if (it == states.end()) continue;
    playing_[l] = {static_cast<int>(it - states.begin()), 0};
    Apply(l);
    return;
  }
  Log::Warning("Animator '{}' has no state '{}'", name(), stateName);
}

int Animator::GetLayerIndex(const std::string& layerName) const {
  for (size_t l = 0; l < layers.size(); ++l)
    if (layers[l].name == layerName) return static_cast<int>(l);
  return -1;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  if (layer < 0 || static_cast<size_t>(layer) >= playing_.size()) return {};
  const Playing& p = playing_[static_cast<size_t>(layer)];
  if (p.state < 0) return {};
  const AnimatorState& state =
      layers[static_cast<size_t>(layer)].states[static_cast<size_t>(p.state)];
  // Not capped: 3 seconds into a 2-second state reports 1.5. A zero length reports 1, played out,
  // without dividing by it.
  return {state.name, state.length, state.length > 0 ? p.time / state.length : 1.0f};
}

void Animator::OnEnable() {
  playing_.resize(layers.size());
  // Only idle layers start their default; one with a state already set carries on from its stored
  // time.
  for (size_t l = 0; l < layers.size(); ++l)
    if (playing_[l].state < 0 && !layers[l].defaultState.empty())
      Play(layers[l].defaultState, static_cast<int>(l));
}

void Animator::Update() {
  const float dt = engine().time().deltaTime() * speed;
  for (size_t l = 0; l < playing_.size(); ++l) {
    if (playing_[l].state < 0) continue;
    playing_[l].time += dt;
    Apply(l);
  }
}

void Animator::Apply(size_t layer) {
  const Playing& p = playing_[layer];
  const AnimatorState& state = layers[layer].states[static_cast<size_t>(p.state)];
  const float t = std::min(p.time, state.length);
  for (const AnimatorTrack& track : state.tracks) {
    Transform* target = Target(track.path);
    // A path that leads nowhere skips its own track; the others still apply.
    if (!target) continue;
    const glm::vec3 value{track.x.Evaluate(t), track.y.Evaluate(t), track.z.Evaluate(t)};
    switch (track.property) {
      case AnimatorTrack::Property::LocalPosition:
        target->SetLocalPosition(value);
        break;
      case AnimatorTrack::Property::LocalEulerAngles:
        target->SetLocalEulerAngles(value);
        break;
      case AnimatorTrack::Property::LocalScale:
        target->SetLocalScale(value);
        break;
    }
  }
}

Transform* Animator::Target(const std::string& path) const {
  Transform* at = &transform();
  size_t begin = 0;
  // "Arm/Hand" takes "Arm" from 0 to 3, then "Hand" from 4 to 8, the path's size; begin becomes 9
  // and the loop ends.
  while (begin < path.size()) {
    const size_t end = std::min(path.find('/', begin), path.size());
    const std::string part = path.substr(begin, end - begin);
    Transform* next = nullptr;
    for (Transform* child : at->children())
      if (child->gameObject().name == part) {
        next = child;
        break;
      }
    if (!next) return nullptr;
    at = next;
    begin = end + 1;
  }
  return at;
}

}  // namespace platform
