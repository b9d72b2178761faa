/*
 * Holds the steps shared by unlocks in the shop, whether paid in cash or by video. Each route
 * takes a `reward` callback that does the actual unlocking, so the code here deals only with
 * payment, feedback and logging. The cash route finishes before it returns, while the video route
 * returns at once and ends later in one of the advert's callbacks.
 */
#include "shop/unlock_record.h"

#include <algorithm>

#include "game/user_data.h"
#include "presentation/audio_manager.h"
#include "presentation/refusal_shake.h"
#include "services/advertise_manager.h"
#include "services/firebase_controller.h"
#include "services/toast_message.h"
#include "shop/cash_info_view.h"

namespace spindle {

bool Contains(const std::vector<std::string>& ids, const std::string& id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

void RecordUnlock(platform::Engine& engine, std::vector<std::string>& ids, const std::string& id) {
  // An id already in the list is not added twice, but the save and the sound still happen.
  if (!Contains(ids, id)) ids.push_back(id);
  UserData::Save(engine);
  AudioManager::PlaySFX(engine, SFXId::Unlocked, false);
}

bool UnlockByCash(platform::Engine& engine, int32_t price, const std::string& type,
                  const std::string& id, platform::RectTransform* priceTag,
                  const std::function<void()>& reward) {
  UserData& data = *UserData::Current(engine);
  if (data.money < price) {
    if (priceTag) ShakeRefused(*priceTag);
    // Widened to 64 bits before subtracting, so the difference cannot overflow; a price of 500
    // with 380 in hand asks for 120 more.
    ToastMessage::Show(engine, "You need $" +
                                   std::to_string(static_cast<int64_t>(price) - data.money) +
                                   " more");
    return false;
  }
  data.AddMoney(-price);
  reward();  // records the unlock, which saves the money with it
  if (auto* cash = CashInfoView::Instance(engine)) cash->UpdateCash();
  FirebaseController::Instance(engine)->LogEventUnlock(type, id, "cash");
  return true;
}

void UnlockByVideo(platform::Engine& engine, const std::string& position,
                   platform::Ref<platform::Component> owner, std::function<std::string()> reward) {
  // The advert belongs to `engine`, so its calls never outlive it.
  const auto failed = [&engine, position] {
    FirebaseController::Instance(engine)->LogEventRewardedAd(position, false);
  };
  // `position` and `reward` are held by the callbacks themselves, as these may run after this
  // function has returned.
  AdvertiseManager::Instance(engine)->ShowRewardedAd(
      [&engine, position, owner, reward = std::move(reward)] {
        FirebaseController::Instance(engine)->LogEventRewardedAd(position, true);
        // The view may be destroyed while the video plays: the watched result is already logged,
        // but nothing is unlocked.
        if (!owner) return;
        const std::string id = reward();
        FirebaseController::Instance(engine)->LogEventUnlock(position, id, "ads");
      },
      failed,
      failed);  // closed before the end: no reward, and a failed result like any other
}

}  // namespace spindle
