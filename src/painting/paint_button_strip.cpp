/*
 * Builds and grows the two-row strip for the pickers derived from it. InitializeStrip loads the
 * player's record, measures the scene's layout and calls AddUnlocked, whose additions come back
 * through StartListing and PlaceButton. Clicks lead to Select, which moves the frame highlight and
 * lets the derived picker write to the painter. The public and protected ways in build the strip
 * first, so it doesn't matter whether an unlock, Start or OnEnable comes first.
 */
#include "painting/paint_button_strip.h"

#include <algorithm>
#include <cassert>

#include "game/user_data.h"
#include "platform/scene/scene.h"
#include "platform/ui/image.h"

namespace spindle {
namespace {

platform::Image* FrameOf(platform::Button& button) {
  return button.gameObject().GetComponent<platform::Image>();
}

}  // namespace

glm::vec2 PaintButtonStrip::CellPosition(int k, float row1, float row2) const {
  const int column = k / 2;
  // With the default sizes, k = 3 falls in column 1 of row 2, at x = 18 + 64 + 135 = 217.
  return {paddingLeft + cellSize / 2 + static_cast<float>(column) * (cellSize + spacing),
          k % 2 == 0 ? row1 : row2};
}

float PaintButtonStrip::RequiredWidth(int columns) const {
  const float c = static_cast<float>(columns);
  return 2 * paddingLeft + c * cellSize + (c - 1) * spacing;
}

void PaintButtonStrip::Start() {
  InitializeStrip();
}

void PaintButtonStrip::OnEnable() {
  // Every time the strip shows, the painter gets its selection back: the other phase, or the
  // last level, left its own colour or image in the brush.
  InitializeStrip();
  Select(selectedButton_.get());
}

void PaintButtonStrip::InitializeStrip() {
  if (initailized_) return;
  // Set before the work below, because AddUnlocked re-enters this method through StartListing and
  // PlaceButton and would otherwise recurse without end.
  initailized_ = true;
  UserData::Load(engine(), false);
  std::vector<platform::Ref<platform::GameObject>>& buttons = Buttons();
  assert(!buttons.empty() && buttons[0] && "a paint picker needs at least one button");
  assert(content && "a paint picker needs its scroll content");
  // Hidden buttons are what PlaceButton takes as free, so all are hidden before the first is
  // placed.
  for (auto& button : buttons)
    if (button) button->SetActive(false);
  auto rowOf = [&](size_t i) {
    return buttons[i]->GetComponent<platform::RectTransform>()->anchoredPosition.y;
  };
  positionY_Row1_ = rowOf(0);
  // The second half of the list is row 2: of 6 buttons, index 3 gives its height. Both heights are
  // read before PlaceButton starts moving buttons.
  positionY_Row2_ = rowOf(buttons.size() / 2);
  // Kept from before any widening, as the base that later widths are measured against.
  startContentSize_ = content->frame().rect.size;
  AddUnlocked();
  Select(buttons[0]->GetComponent<platform::Button>());
}

bool PaintButtonStrip::StartListing(const std::string& id) {
  InitializeStrip();
  if (std::find(listed_.begin(), listed_.end(), id) != listed_.end()) return false;
  listed_.push_back(id);
  return true;
}

platform::Image& PaintButtonStrip::PlaceButton(int& count) {
  InitializeStrip();
  std::vector<platform::Ref<platform::GameObject>>& buttons = Buttons();
  // The earliest hidden button after the last shown one: the scene's spare buttons are used
  // up in order before any copy is made.
  platform::GameObject* free = nullptr;
  // Walks back from the end and stops at the first shown button, so `free` ends as the earliest of
  // the hidden tail, or null when the last button is shown.
  for (size_t i = buttons.size(); i-- > 0;) {
    if (buttons[i]->activeSelf()) break;
    free = buttons[i].get();
  }
  if (!free) {
    platform::GameObject& original = *buttons[0];
    free = original.scene().Instantiate(original, original.transform().parent());
    // Button 0 may be the selected one, and its copy would then start with a white frame.
    if (auto* button = free->GetComponent<platform::Button>())
      if (platform::Image* frame = FrameOf(*button)) frame->color = buttonDeselectedColor;
    buttons.emplace_back(free);
  }
  free->SetActive(true);
  auto* button = free->GetComponent<platform::Button>();
  assert(button && "a paint picker's buttons need a button");
  platform::Ref<PaintButtonStrip> self(this);
  platform::Ref<platform::Button> clicked(button);
  button->onClick.AddListener([self, clicked] {
    if (self && clicked) self->Select(clicked.get());
  });

  // The cell follows from the count of buttons placed, not from the index in the list.
  const int k = count++;
  free->GetComponent<platform::RectTransform>()->anchoredPosition =
      CellPosition(k, positionY_Row1_, positionY_Row2_);
  // Only the width beyond the starting size is added. At the default sizes k = 4 needs 3 columns,
  // 36 + 384 + 14 = 434, so a content 400 wide gains 34, and one 500 wide gains 0.
  content->sizeDelta = {std::max(0.0f, RequiredWidth(k / 2 + 1) - startContentSize_.x),
                        startContentSize_.y};

  assert(free->transform().childCount() > 0 &&
         "a paint picker's button shows its payload in child 0");
  auto* payload = free->transform().GetChild(0)->gameObject().GetComponent<platform::Image>();
  assert(payload && "a paint picker's button shows its payload in child 0's image");
  return *payload;
}

const platform::Image* PaintButtonStrip::PayloadOf(const platform::Button& button) {
  const platform::Transform& t = button.gameObject().transform();
  return t.childCount() > 0 ? t.GetChild(0)->gameObject().GetComponent<platform::Image>() : nullptr;
}

void PaintButtonStrip::Select(platform::Button* button) {
  // The old frame is reset before the new one turns white, so selecting the same button again
  // leaves it highlighted.
  if (platform::Button* previous = selectedButton_.get())
    if (platform::Image* frame = FrameOf(*previous)) frame->color = buttonDeselectedColor;
  selectedButton_ = button;
  // Null clears the selection and leaves the painter as it was.
  if (!button) return;
  if (platform::Image* frame = FrameOf(*button)) frame->color = platform::Color::White();
  ApplySelection(*button);
}

}  // namespace spindle
