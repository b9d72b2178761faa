#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/scene/component.h"

namespace platform {
class Engine;
class RectTransform;
}  // namespace platform

namespace spindle {

bool Contains(const std::vector<std::string>& ids, const std::string& id);
// Adds `id` to an unlocked list (once), saves the record at once so that nothing bought is
// lost to a crash, and plays the unlock sound, in `engine`.
void RecordUnlock(platform::Engine& engine, std::vector<std::string>& ids, const std::string& id);

// Buys with money: with less than `price` nothing is bought (and false comes back), the price
// button `priceTag` (when given) shakes and a toast says how much more is needed; otherwise
// the price is paid, `reward` runs, the money display shows what is left and the unlock of
// `id` is logged under `type`, paid in cash, all in `engine`.
bool UnlockByCash(platform::Engine& engine, int32_t price, const std::string& type,
                  const std::string& id, platform::RectTransform* priceTag,
                  const std::function<void()>& reward);

// Asks for a rewarded video to unlock something at `position` ("unlock_skin", ...). The
// video's result is logged either way (one failed result for a video that is missing, fails
// or is closed early). Once it has been watched to its end, and while `owner` still exists,
// `reward` runs and the unlock of the id it returns is logged, paid in adverts. The video and
// the log are `engine`'s.
void UnlockByVideo(platform::Engine& engine, const std::string& position,
                   platform::Ref<platform::Component> owner, std::function<std::string()> reward);

}  // namespace spindle
