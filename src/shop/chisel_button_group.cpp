/*
 * Runs a row of chisel buttons: which look unlocked, which is chosen, and what choosing a locked
 * one leads to. A chisel's id is not stored here but derived from its button's icon, and the
 * progress record says whether that id is unlocked. Every selection ends in Choose, either at once
 * or from the callback handed to UnlockByVideo. Each button needs its icon as child 0 and, as
 * child 1, the part that is hidden on unlocking.
 */
#include "shop/chisel_button_group.h"

#include "game/user_data.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "shop/unlock_record.h"

namespace spindle {
namespace {

constexpr size_t kIconPrefix = 4;  // "ico_"

}  // namespace

void ChiselButtonGroup::Start() {
  for (size_t i = 0; i < chiselButtons.size(); ++i)
    if (IsUnlocked(GetId(static_cast<int>(i)))) SetButtonUnlocked(*chiselButtons[i]);
  // Index 0 is accepted even when its id is not recorded as unlocked, so a non-empty row starts
  // with a selection.
  SelectChiselButton(0);
}

std::string ChiselButtonGroup::GetId(int idx) const {
  if (idx < 0 || idx >= static_cast<int>(chiselButtons.size())) return {};
  const platform::Transform& button = chiselButtons[static_cast<size_t>(idx)]->transform();
  const auto* icon = button.GetChild(0)->gameObject().GetComponent<platform::Image>();
  const std::string& name = icon->sprite->name;
  // The prefix is cut by length without being compared: "ico_chisel_sqr" gives "chisel_sqr", and a
  // name of four characters or fewer gives an empty id.
  return name.size() > kIconPrefix ? name.substr(kIconPrefix) : std::string();
}

bool ChiselButtonGroup::IsUnlocked(const std::string& id) const {
  return Contains(UserData::Current(engine())->unlockedChiselIds, id);
}

void ChiselButtonGroup::SetButtonUnlocked(platform::Button& button) {
  platform::Transform& t = button.transform();
  // The icon grows to the full size of its button once the chisel is unlocked.
  t.GetChild(0)->gameObject().GetComponent<platform::RectTransform>()->sizeDelta =
      button.gameObject().GetComponent<platform::RectTransform>()->sizeDelta;
  t.GetChild(1)->gameObject().SetActive(false);
}

void ChiselButtonGroup::SelectChiselButton(int idx) {
  if (idx < 0 || idx >= static_cast<int>(chiselButtons.size())) return;
  const std::string id = GetId(idx);
  if (IsUnlocked(id) || idx == 0) {
    Choose(idx);
    return;
  }
  const platform::Ref<ChiselButtonGroup> self(this);
  // The index and id are captured by copy, so the callback does not depend on this call's locals.
  UnlockByVideo(engine(), "unlock_chisel", self, [self, idx, id] {
    RecordUnlock(self->engine(), UserData::Current(self->engine())->unlockedChiselIds, id);
    self->Choose(idx);
    self->SetButtonUnlocked(*self->chiselButtons[static_cast<size_t>(idx)]);
    return id;
  });
}

void ChiselButtonGroup::Choose(int idx) {
  const auto frame = [](const platform::Ref<platform::Button>& button) {
    return button->gameObject().GetComponent<platform::Image>();
  };
  // The old frame is recoloured before the new one, so choosing the selected button again still
  // leaves it white. Nothing is selected before the first call.
  if (selectedButton_) frame(selectedButton_)->color = buttonDeselectedColor;
  selectedButton_ = chiselButtons[static_cast<size_t>(idx)];
  frame(selectedButton_)->color = platform::Color::White();
  if (turningController) turningController->SelectChisel(idx);
}

}  // namespace spindle
