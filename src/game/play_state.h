#pragma once

#include "platform/core/object.h"

namespace spindle {

class PlaySystem;

// One stage of a level of the state-machine driver, made fresh at every transition.
class PlayState {
 public:
  explicit PlayState(PlaySystem* owner) : system(owner) {}
  virtual ~PlayState() = default;

  virtual void Enter() = 0;
  virtual void Exit() = 0;
  virtual void Update() = 0;
  virtual void Reset() = 0;

 protected:
  platform::Ref<PlaySystem> system;  // the driver that made this state
};

}  // namespace spindle
