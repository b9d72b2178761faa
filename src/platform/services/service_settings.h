#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/services/analytics_client.h"

namespace platform {

// The game's page in the store, unless the settings name another.
inline constexpr const char* kDefaultStorePage = "market://details?id=com.spindle.lathe";

// How the local stand-ins of the online services behave, and the build's service settings.
// Read from a settings file (see LoadServiceSettings); the command line overrides it.
struct ServiceSettings {
  struct Adverts {
    float startDelay = 2;    // seconds until the client reports it has started
    float fillRate = 1;      // share of loads that succeed (0..1)
    float latency = 0.5f;    // seconds a load takes
    float videoSeconds = 5;  // length of a rewarded video
    uint32_t seed = 1;       // for the fill rate's draws, so runs repeat
    std::string interstitialUnitId = "spindle-android-interstitial";
    std::string rewardedUnitId = "spindle-android-rewarded";
  } adverts;
  struct Analytics {
    DependencyStatus dependencies = DependencyStatus::Available;
    std::string file = "analytics.jsonl";  // in the data folder
  } analytics;
  struct RemoteConfig {
    std::filesystem::path file;  // the JSON that plays the server; empty: no server
    float latency = 0.3f;        // seconds a fetch takes
    int throttleFetches = 5;     // fetches allowed in any window ...
    float throttleWindow = 60;   // ... of this many seconds
  } remoteConfig;
  bool online = true;  // the internet is reachable
  std::string storePage = kDefaultStorePage;
};

// Reads `path` (JSON; see the README) over `settings`; keys it lacks keep their values. A
// missing file changes nothing; a damaged one is logged and changes nothing. Returns false
// for a damaged file.
bool LoadServiceSettings(const std::filesystem::path& path, ServiceSettings& settings);

// "available", "unavailable_missing", ...: the status names the settings use.
bool ParseDependencyStatus(const std::string& name, DependencyStatus& status);

}  // namespace platform
