#pragma once

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace spindle {

// The Sponge stage: the player smooths the carved piece.
class SpongeController : public platform::Component {
 public:
  // The stage's controls, shown while the stage runs.
  platform::Ref<platform::GameObject> gameObjectUI;

  void Initialize();
  void StartLevel();

 protected:
  void VisitRefs(platform::RefVisitor& visit) override { visit(gameObjectUI); }
  void OnDisable() override;
};

}  // namespace spindle
