#pragma once

#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/ui/button.h"
#include "turning/turning_controller.h"

namespace spindle {

// The Turn stage's chisel buttons. A button's own image is its frame, white while its chisel
// is in hand; child 0 shows the chisel's icon, whose sprite is named "ico_" and the chisel's
// id; child 1 is the lock badge, shown while the chisel is locked. The first chisel is always
// usable; a tap on another locked one offers a rewarded video, and watching it to the end
// unlocks that chisel and puts it in hand.
class ChiselButtonGroup : public platform::Component {
 public:
  platform::Ref<TurningController> turningController;
  std::vector<platform::Ref<platform::Button>> chiselButtons;  // button i selects chisel i
  platform::Color buttonDeselectedColor{0.2f, 0.13f, 0.09f, 0.85f};

  // A tap on button `idx`.
  void SelectChiselButton(int idx);
  std::string GetId(int idx) const;
  bool IsUnlocked(const std::string& id) const;
  // The icon fills the button and the lock badge goes.
  void SetButtonUnlocked(platform::Button& button);

  const platform::Ref<platform::Button>& selectedButton() const { return selectedButton_; }

 protected:
  void VisitRefs(platform::RefVisitor& visit) override {
    visit(turningController, chiselButtons, selectedButton_);
  }
  void Start() override;

 private:
  void Choose(int idx);

  platform::Ref<platform::Button> selectedButton_;
};

}  // namespace spindle
