#include "shop/cash_info_view.h"

#include "game/user_data.h"

namespace spindle {

void CashInfoView::UpdateCash() {
  text_ = UserData::current ? std::to_string(UserData::current->money) : "0";
}

}  // namespace spindle
