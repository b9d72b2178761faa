#pragma once

#include <string>

#include "scenes/game_content.h"

namespace spindle {

// The version of the content a level is played on, as 16 hex digits: a hash of what shapes a
// carve (the blank, every level's target in order, the chisels). Replays are kept with it and
// play only on the same.
std::string ContentVersion(const GameContent& content);

}  // namespace spindle
