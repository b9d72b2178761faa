#pragma once

#include <cstdint>
#include <vector>

#include "game/singleton_component.h"

namespace spindle {

// The remote settings. They keep their built-in defaults (and no rate-prompt levels) until
// Initialize has run.
class RemoteConfigController : public SingletonComponent<RemoteConfigController> {
 public:
  // The level numbers at which the rate prompt is offered.
  static inline std::vector<int> showRateLevels;
  // The evaluation's cash reward at 100 % accuracy; never fetched, never stored.
  static constexpr int32_t kDefaultMaxRewardedCash = 200;
  static inline int32_t maxRewardedCash = kDefaultMaxRewardedCash;

  void Initialize();
};

}  // namespace spindle
