#include "shop/unlock_record.h"

#include <algorithm>

#include "game/user_data.h"
#include "presentation/audio_manager.h"

namespace spindle {

bool Contains(const std::vector<std::string>& ids, const std::string& id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

void RecordUnlock(std::vector<std::string>& ids, const std::string& id) {
  if (!Contains(ids, id)) ids.push_back(id);
  UserData::Save();
  AudioManager::PlaySFX(SFXId::Unlocked, false);
}

}  // namespace spindle
