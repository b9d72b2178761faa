#pragma once

#include "evaluation/pattern_contructor.h"
#include "platform/scene/component.h"
#include "turning/wood_shape_controller.h"

namespace spindle {

// The Turn stage: the player carves the spinning blank.
class TurningController : public platform::Component {
 public:
  // The level's pattern template, written by the level flow before StartLevel.
  platform::Ref<PatternContructor> patternConstructorPrefab;
  // The wood profile model, read by the level flow when the evaluation starts.
  platform::Ref<WoodShapeController> woodShapeController;

  void Initialize();
  void StartLevel();
  // Restores the blank and puts the chisel back at its start.
  void ResetState();
};

}  // namespace spindle
