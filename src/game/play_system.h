#pragma once

#include <memory>

#include "game/level_start_value_cache.h"
#include "game/play_state.h"
#include "platform/core/object.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace spindle {

// The state-machine level driver: Turning → Colour painting → Decal painting → Evaluating →
// the next level, told on the GUI event bus. One per scene: a later duplicate destroys its
// own scene object.
class PlaySystem : public platform::Component {
 public:
  platform::Ref<LevelStartValueCache> startValueCache;
  platform::Ref<platform::GameObject> patternProjGo_1;  // carries a MeshFilter
  platform::Ref<platform::GameObject> patternProjGo_2;  // carries a MeshFilter
  platform::Ref<platform::GameObject> targetProjGo;
  // The wood piece: a WoodShapeController, a PaintingController and an
  // AnimationControllerProxy.
  platform::Ref<platform::GameObject> targetGo;
  platform::Ref<platform::GameObject> painterGo;  // carries the Painter

  static PlaySystem* Instance(platform::Engine& engine);

  void SetState(std::unique_ptr<PlayState> state);
  PlayState* GetState() const { return currentState.get(); }
  // One step on: the next stage, or after the results the next level (the same one after a
  // fail, since only a pass advances the stored level).
  void CreateOrChangeToNextState();
  // Starts the current stage over; on the results, replays the evaluated level.
  void ResetState();

  void VisitRefs(platform::RefVisitor& visit) override {
    visit(startValueCache);
    visit(patternProjGo_1);
    visit(patternProjGo_2);
    visit(targetProjGo);
    visit(targetGo);
    visit(painterGo);
  }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void StartLevel();

  std::unique_ptr<PlayState> currentState;
};

}  // namespace spindle
