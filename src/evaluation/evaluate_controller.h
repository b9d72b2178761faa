#pragma once

#include "evaluation/pattern_contructor.h"
#include "platform/scene/component.h"
#include "turning/wood_shape_controller.h"

namespace spindle {

// The evaluation stage: scores the carved piece against its pattern and shows the results.
class EvaluateController : public platform::Component {
 public:
  // Written by the level flow before StartLevel.
  platform::Ref<WoodShapeController> woodShapeController;
  platform::Ref<PatternContructor> patternPrefab;

  void Initialize();
  void StartLevel();
};

}  // namespace spindle
