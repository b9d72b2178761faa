#pragma once

#include <vector>

#include "painting/paint_button_strip.h"
#include "shop/catalog_records.h"

namespace spindle {

// The colour picker: one button per colour of every palette the player has unlocked.
class ColorPaintButtonGroup : public PaintButtonStrip {
 public:
  // The scene's buttons (first half row 1, second half row 2), then the copies made.
  std::vector<platform::Ref<platform::GameObject>> startColorButtons;

  void Initialize() { InitializeStrip(); }
  // A button for each colour of `palette` after the ones there are, unless it is listed
  // already (the shop calls it on an unlock, which the strip may have met in the record).
  void AddPalette(const ColorPalette& palette);
  // One more button of `color`, after the ones there are.
  void AddColorButton(platform::Color color);
  // Selects `button` and puts its colour into the brush.
  void SelectButtonColor(platform::Button* button) { Select(button); }

  int colorCount() const { return colorCount_; }

 protected:
  void VisitRefs(platform::RefVisitor& visit) override {
    PaintButtonStrip::VisitRefs(visit);
    visit(startColorButtons);
  }
  std::vector<platform::Ref<platform::GameObject>>& Buttons() override { return startColorButtons; }
  void AddUnlocked() override;
  void ApplySelection(platform::Button& button) override;

 private:
  int colorCount_ = 0;
};

}  // namespace spindle
