#include "shop/cash_info_view.h"

#include "game/user_data.h"
#include "platform/scene/game_object.h"
#include "platform/ui/text.h"

namespace spindle {

void CashInfoView::UpdateCash() {
  text_ = "$" + std::to_string(UserData::current ? UserData::current->money : 0);
  if (auto* text = gameObject().GetComponent<platform::Text>()) text->text = text_;
}

}  // namespace spindle
