#pragma once

#include <string>

namespace platform {

// A moment as the online services report it: seconds since 1970-01-01 UTC. The services only
// hand these to the game for printing.
struct DateTime {
  double secondsSinceEpoch = 0;

  // ISO 8601 in UTC with milliseconds, as "2026-12-23T22:46:39.120Z".
  std::string ToString() const;
};

}  // namespace platform
