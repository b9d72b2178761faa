#pragma once

#include <cstdint>
#include <string>

namespace spindle {

// The game's sound effects. None tells a button's click effect to stay silent; it has no clip.
// CarveDull and CarveBright are the two loops the carving sound mixes (the light scrape and
// the heavy cut); they play on their own sources, not the manager's pool.
enum class SFXId : int32_t {
  None = 0,
  Button = 1,
  Win = 2,
  Failed = 3,
  Unlocked = 4,
  CarveDull = 5,
  CarveBright = 6
};

// The game's music.
enum class BGMId : int32_t { BGM = 0 };

// The member's name ("Button"), or its number for a value outside the enumeration; used in log
// lines and read from the content's sound table.
std::string ToString(SFXId id);
std::string ToString(BGMId id);
// The member named `name`; false when there is none.
bool FromString(const std::string& name, SFXId& id);
bool FromString(const std::string& name, BGMId& id);

}  // namespace spindle
