#pragma once

#include "platform/scene/component.h"
#include "platform/ui/image.h"
#include "turning/turning_controller.h"

namespace spindle {

// A chisel's button on the Turn stage: a tap puts that chisel in the player's hands, and the
// button shows whether its chisel is the one in use.
class ChiselButton : public platform::Component {
 public:
  platform::Ref<TurningController> turning;
  int index = 0;  // into TurningController::chisels
  platform::Ref<platform::Image> face;
  platform::Color selectedColor{0.96f, 0.56f, 0.10f, 1};
  platform::Color idleColor{0.2f, 0.13f, 0.09f, 0.85f};

  void Clicked();
  bool selected() const;

 protected:
  void VisitRefs(platform::RefVisitor& visit) override { visit(turning, face); }
  void LateUpdate() override;
};

}  // namespace spindle
