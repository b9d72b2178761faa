#pragma once

#include <glm/vec3.hpp>

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "game/stroke_history.h"

namespace spindle {

class Sponge;
class WoodShapeController;

// The Sponge stage: shows the sponge at its start place with the stage's controls, has it
// prepare the smoothing of the carved piece, keeps the lathe spinning, and hides it all when
// the stage ends. The sanded profile stays on the wood for painting and scoring.
class SpongeController : public platform::Component {
 public:
  // Scene data.
  platform::Ref<WoodShapeController> woodShapeController;
  platform::Ref<Sponge> sponge;
  platform::Ref<platform::GameObject> gameObjectUI;  // the stage's controls
  platform::Ref<StrokeHistory> history;              // the rubs UNDO takes back

  // Once, when the scene starts: the sponge is hidden until its stage.
  void Initialize();
  // The sponge at its start on the carved piece; the carve's strokes are past taking back.
  void StartLevel();
  // Takes back the last rub (UNDO, Ctrl+Z).
  void Undo();

 protected:
  void VisitRefs(platform::RefVisitor& visit) override {
    visit(woodShapeController, sponge, gameObjectUI, history);
  }
  void Update() override;
  void OnDisable() override;

 private:
  glm::vec3 spongeStartPosition{0.0f};  // the sponge's local position as placed in the scene
};

}  // namespace spindle
