#pragma once

#include <vector>

#include "painting/color_paint_button_group.h"
#include "platform/scene/component.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "shop/catalog_records.h"

namespace spindle {

// One palette for sale. Children 1 and 2 show while it is locked (the price and video
// buttons), child 3 once it is owned.
class ColorPaletteView : public platform::Component {
 public:
  static constexpr const char* kUnlockType = "unlock_color";  // its unlocks in the analytics

  platform::Ref<platform::Text> textName;
  platform::Ref<platform::Text> textCash;
  platform::Ref<platform::RectTransform> buttonCash;  // the price, shaken when money falls short
  std::vector<platform::Ref<platform::Image>> images;
  platform::Ref<ColorPaintButtonGroup> colorPaintButtonGroup;

  void SetData(const ColorPalette& data);
  void SetUnlocked(bool flag);
  void ButtonUnlockCashClicked();
  void ButtonRewardedAdClicked();

  const ColorPalette& colorPalette() const { return colorPalette_; }

 protected:
  void VisitRefs(platform::RefVisitor& visit) override {
    visit(textName, textCash, buttonCash, images, colorPaintButtonGroup);
  }

 private:
  // Owns it from now on: recorded, added to the picker, shown as owned.
  void DoReward();

  ColorPalette colorPalette_;
};

// The shop's page of palettes: every palette after the starter one, top to bottom.
class ColorTabview : public platform::Component {
 public:
  platform::Ref<platform::RectTransform> content;
  platform::Ref<ColorPaintButtonGroup> colorPaintButtonGroup;
  std::vector<platform::Ref<ColorPaletteView>> views;

 protected:
  void VisitRefs(platform::RefVisitor& visit) override {
    visit(content, colorPaintButtonGroup, views);
  }
  void Start() override;
};

}  // namespace spindle
