#pragma once

#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "turning/turning_controller.h"

namespace spindle {

// One wood in the shop: chosen by a tap once unlocked, unlocked by its video button.
class SkinView : public platform::Component {
 public:
  platform::Ref<platform::Image> buttonImageSelect;
  platform::Ref<platform::Button> buttonUnlockAds;
  std::string id;  // from the object's name, A_B → b
  bool unlocked = false;

  void SetUnlocked(bool flag);
  void DeriveId();

 protected:
  void VisitRefs(platform::RefVisitor& visit) override {
    visit(buttonImageSelect, buttonUnlockAds);
  }
};

// The shop's page of woods.
class WoodTabView : public platform::Component {
 public:
  std::vector<platform::Ref<SkinView>> views;
  platform::Ref<TurningController> turningController;
  platform::Color colorSelected{0.96f, 0.56f, 0.10f, 1};
  platform::Color colorNormal{1, 0.95f, 0.86f, 1};

  void Select(int index);
  void ButtonVideoAdsClicked(int index);

 protected:
  void VisitRefs(platform::RefVisitor& visit) override { visit(views, turningController); }
  void Start() override;
};

}  // namespace spindle
