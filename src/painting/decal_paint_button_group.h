#pragma once

#include <memory>
#include <vector>

#include "painting/paint_button_strip.h"
#include "platform/render/texture2d.h"
#include "shop/catalog_records.h"

namespace spindle {

// The decal picker: one button per image of every decal pack the player has unlocked.
class DecalPaintButtonGroup : public PaintButtonStrip {
 public:
  // The scene's buttons (first half row 1, second half row 2), then the copies made.
  std::vector<platform::Ref<platform::GameObject>> startDecalButtons;

  void Initialize() { InitializeStrip(); }
  // A button for each image of `pack` after the ones there are, unless it is listed already
  // (the shop calls it on an unlock, which the strip may have met in the record).
  void AddPack(const DecalPack& pack);
  // One more button showing `sprite`, after the ones there are.
  void AddDecalButton(std::shared_ptr<platform::Sprite> sprite);
  // Selects `button` and puts the whole texture of its decal into the brush.
  void SelectDecalButton(platform::Button* button) { Select(button); }

  int decalCount() const { return decalCount_; }

 protected:
  void VisitRefs(platform::RefVisitor& visit) override {
    PaintButtonStrip::VisitRefs(visit);
    visit(startDecalButtons);
  }
  std::vector<platform::Ref<platform::GameObject>>& Buttons() override { return startDecalButtons; }
  void AddUnlocked() override;
  void ApplySelection(platform::Button& button) override;

 private:
  int decalCount_ = 0;
};

}  // namespace spindle
