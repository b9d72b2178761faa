#pragma once

#include <vector>

#include "painting/decal_paint_button_group.h"
#include "platform/scene/component.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "shop/catalog_records.h"

namespace spindle {

// One decal pack for sale. Children 1 and 2 show while it is locked (the price and video
// buttons), child 3 once it is owned.
class DecalPackView : public platform::Component {
 public:
  static constexpr const char* kUnlockType = "unlock_decal";  // its unlocks in the analytics

  platform::Ref<platform::Text> textName;
  platform::Ref<platform::Text> textCash;
  platform::Ref<platform::RectTransform> buttonCash;  // the price, shaken when money falls short
  std::vector<platform::Ref<platform::Image>> images;
  platform::Ref<DecalPaintButtonGroup> decalPaintButtonGroup;

  void SetData(const DecalPack& data);
  void SetUnlocked(bool flag);
  void ButtonUnlockCashClicked();
  void ButtonRewardedAdClicked();

  const DecalPack& decalPack() const { return decalPack_; }

 protected:
  void VisitRefs(platform::RefVisitor& visit) override {
    visit(textName, textCash, buttonCash, images, decalPaintButtonGroup);
  }

 private:
  // Owns it from now on: recorded, added to the picker, shown as owned.
  void DoReward();

  DecalPack decalPack_;
};

// The shop's page of decal packs: every pack after the starter one, top to bottom.
class DecalTabView : public platform::Component {
 public:
  platform::Ref<platform::RectTransform> content;
  platform::Ref<DecalPaintButtonGroup> decalPaintButtonGroup;
  std::vector<platform::Ref<DecalPackView>> views;

 protected:
  void VisitRefs(platform::RefVisitor& visit) override {
    visit(content, decalPaintButtonGroup, views);
  }
  void Start() override;
};

}  // namespace spindle
