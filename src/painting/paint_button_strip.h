#pragma once

#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "painting/painter.h"
#include "platform/render/color.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace spindle {

// What the colour and the decal pickers share: a horizontally scrolling strip of buttons laid
// out in two rows, filled column by column, built from the player's unlocked content when
// first used and grown as more is unlocked. Each button's own image is its frame (white when
// selected); its child 0's image shows what it paints with.
class PaintButtonStrip : public platform::Component {
 public:
  // The brush a selection writes to.
  platform::Ref<Painter> painter;
  // The scroll content holding the buttons; it widens as columns are added.
  platform::Ref<platform::RectTransform> content;
  // Frame tint of the buttons not selected.
  platform::Color buttonDeselectedColor{0.55f, 0.45f, 0.38f, 1};

  // Layout, in canvas units.
  float cellSize = 128;
  float paddingLeft = 18;
  float spacing = 7;

  // The anchored position of the k-th button placed (from 0) and the content width that
  // `columns` columns need, with the rows at `row1` and `row2`.
  glm::vec2 CellPosition(int k, float row1, float row2) const;
  float RequiredWidth(int columns) const;

  platform::Button* selectedButton() const { return selectedButton_.get(); }

 protected:
  void VisitRefs(platform::RefVisitor& visit) override { visit(painter, content, selectedButton_); }
  // The strip's buttons as the scene laid them out, then the copies made at run time.
  virtual std::vector<platform::Ref<platform::GameObject>>& Buttons() = 0;
  // Adds one button for each item the player has unlocked.
  virtual void AddUnlocked() = 0;
  // Puts what `button` shows into the painter.
  virtual void ApplySelection(platform::Button& button) = 0;

  void Start() override;
  void OnEnable() override;

  // Builds the strip once; later calls return at once.
  void InitializeStrip();
  // Whether the palette or pack `id` is yet to be listed; it counts as listed from now on. The
  // strip is built first, so an unlock that its building already listed is not listed twice.
  bool StartListing(const std::string& id);
  // Places one more button, reusing the scene's hidden ones before copying button 0; returns
  // the image that is to show its payload.
  platform::Image& PlaceButton(int& count);
  void Select(platform::Button* button);
  // The image of `button`'s child 0, which shows what it paints with.
  static const platform::Image* PayloadOf(const platform::Button& button);

 private:
  float positionY_Row1_ = 0;
  float positionY_Row2_ = 0;
  glm::vec2 startContentSize_{0.0f};
  platform::Ref<platform::Button> selectedButton_;
  std::vector<std::string> listed_;  // the palettes or packs shown, in order
  bool initailized_ = false;
};

}  // namespace spindle
