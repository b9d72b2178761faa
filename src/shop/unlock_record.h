#pragma once

#include <string>
#include <vector>

namespace spindle {

bool Contains(const std::vector<std::string>& ids, const std::string& id);
// Adds `id` to an unlocked list (once), saves the record at once so that nothing bought is
// lost to a crash, and plays the unlock sound.
void RecordUnlock(std::vector<std::string>& ids, const std::string& id);

}  // namespace spindle
