#pragma once

#include <string>
#include <vector>

#include "platform/animation/animation_curve.h"
#include "platform/scene/component.h"

namespace platform {

// What one curve triple of a state drives: a local property of the animator's object or of a
// descendant named by `path` ("Arm/Hand"; empty for the object itself).
struct AnimatorTrack {
  enum class Property { LocalPosition, LocalEulerAngles, LocalScale };
  std::string path;
  Property property = Property::LocalPosition;
  AnimationCurve x, y, z;  // over the state's seconds
};

// A named motion of `length` seconds. The tracks are held at their values at `length` once it
// has played out (a transition ends where it arrived).
struct AnimatorState {
  std::string name;
  float length = 0;
  std::vector<AnimatorTrack> tracks;
};

struct AnimatorLayer {
  std::string name = "Base Layer";
  std::vector<AnimatorState> states;
  std::string defaultState;  // played when the animator is enabled; empty: none
};

struct AnimatorStateInfo {
  std::string name;  // empty when the layer plays nothing
  float length = 0;
  float normalizedTime = 0;  // seconds played / length: 1 and beyond once played out
};

// Plays named states that move, turn and scale parts of its object, on the game clock
// (scaled by `speed`). A Play takes effect at once: the state info reports the new state
// right away, and its tracks are applied at their first key.
class Animator : public Component {
 public:
  std::vector<AnimatorLayer> layers;  // scene data
  float speed = 1;

  // Plays `stateName` from its start on `layer`, or on the first layer that has it when
  // `layer` is -1. Logs a warning and changes nothing for a name no layer has.
  void Play(const std::string& stateName, int layer = -1);
  int GetLayerIndex(const std::string& layerName) const;  // -1 when there is none
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  struct Playing {
    int state = -1;
    float time = 0;
  };
  void Apply(size_t layer);
  Transform* Target(const std::string& path) const;

  std::vector<Playing> playing_;  // one per layer
};

}  // namespace platform
