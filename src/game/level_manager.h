#pragma once

#include <vector>

#include "evaluation/pattern_shape.h"
#include "game/player_data.h"
#include "platform/core/object.h"
#include "platform/scene/component.h"

namespace spindle {

// Reads the state-machine driver's progress at every level start and picks the level's target
// pattern. One per scene: a later duplicate destroys its own scene object.
class LevelManager : public platform::Component {
 public:
  // The target pattern of each level, level n at position n. Scene data.
  std::vector<platform::Ref<PatternShape>> patternShapes;

  // The engine's registered one; finds or makes one named "LevelManager" when there is none.
  static LevelManager* Instance(platform::Engine& engine);

  bool NeedToReload() const { return needToReload; }
  void SetNeedToReload(bool value) { needToReload = value; }
  // The record read by the last Load; the driver pays a pass into it and saves it.
  PlayerData& playerData() { return playerData_; }

  // Re-reads the progress file (always when forced, else only while a reload is due) and sets
  // PatternShape::Current to the stored level's pattern, or level 1's beyond the list.
  void Load(bool forceLoading);

  void VisitRefs(platform::RefVisitor& visit) override {
    for (auto& shape : patternShapes) visit(shape);
  }

 protected:
  void Awake() override;

 private:
  PlayerData playerData_;
  bool needToReload = true;
};

}  // namespace spindle
