/*
 * Passes taps to the turning controller and recolours the button every frame, so a chisel chosen
 * by other means shows as well.
 */
#include "turning/chisel_button.h"

namespace spindle {

void ChiselButton::Clicked() {
  if (turning) turning->SelectChisel(index);
}

bool ChiselButton::selected() const {
  // An index outside the list counts as not selected.
  if (!turning || index < 0 || index >= static_cast<int>(turning->chisels.size())) return false;
  Chisel* current = turning->currentChisel();
  return current && turning->chisels[static_cast<size_t>(index)] == current;
}

void ChiselButton::LateUpdate() {
  if (face) face->color = selected() ? selectedColor : idleColor;
}

}  // namespace spindle
