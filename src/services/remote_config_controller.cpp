/*
 * Keeps the game's remote settings in three layers: built-in values, the copy saved in
 * preferences, and what the service last delivered. Initialize loads the saved copy, hands it to
 * the client as defaults and starts a fetch. When the fetch ends well, the new values are
 * activated, copied into the engine's RemoteConfigValues and saved for the next start. Other code
 * reads them through values(), which works before any fetch has finished.
 */
#include "services/remote_config_controller.h"

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/engine.h"
#include "platform/log/log.h"

namespace spindle {
namespace {

using V = RemoteConfigValues;

// One row ties a key to a field and its built-in value. The same key names the setting in the
// remote service and in the preferences, so renaming it loses the saved value too.
struct FloatSetting {
  const char* key;
  float V::*value;
  float builtIn;
};

// The six remote floats, in the order they are read and written.
std::array<FloatSetting, 6> FloatSettings() {
  return {{
      {"interstitialAd_Interval", &V::interstitialAd_Interval, V::kDefaultInterstitialInterval},
      {"interstitialAd_StartDelay", &V::interstitialAd_StartDelay,
       V::kDefaultInterstitialStartDelay},
      {"interstitialAd_MinReloadFailedDelay", &V::interstitialAd_MinReloadFailedDelay,
       V::kDefaultMinReloadFailedDelay},
      {"interstitialAd_MaxReloadFailedDelay", &V::interstitialAd_MaxReloadFailedDelay,
       V::kDefaultMaxReloadFailedDelay},
      {"rewardedAd_MinReloadFailedDelay", &V::rewardedAd_MinReloadFailedDelay,
       V::kDefaultMinReloadFailedDelay},
      {"rewardedAd_MaxReloadFailedDelay", &V::rewardedAd_MaxReloadFailedDelay,
       V::kDefaultMaxReloadFailedDelay},
  }};
}

constexpr const char* kShowRateLevelKey = "showRateLevelData";

// The standard integer parse: optional white space around an optionally signed decimal that
// fits in 32 bits, and nothing else.
bool ParseInt32(const std::string& text, int& out) {
  const char* begin = text.c_str();
  char* end = nullptr;
  errno = 0;
  // Skips leading white space and leaves `end` at the first character it did not use, so " 12 "
  // gives 12 while "12a" is refused by the check for the end of the text.
  const long value = std::strtol(begin, &end, 10);
  // Refuses text without digits and numbers beyond 32 bits. The explicit limits matter where long
  // has 64 bits and strtol itself reports no overflow.
  if (end == begin || errno == ERANGE || value < std::numeric_limits<int32_t>::min() ||
      value > std::numeric_limits<int32_t>::max())
    return false;
  while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r') ++end;
  if (*end != '\0') return false;
  out = static_cast<int>(value);
  return true;
}

}  // namespace

// The values belong to the engine and not to the controller, so they can be read without a
// controller at hand.
RemoteConfigValues& RemoteConfigController::values(platform::Engine& engine) {
  return engine.Extension<RemoteConfigValues>();
}

void RemoteConfigController::Initialize() {
  // Has to come first, because the defaults built below are taken from the values it fills in.
  LoadData();
  const RemoteConfigValues& v = values(engine());
  std::map<std::string, platform::RemoteConfigClient::Default> defaults;
  for (const FloatSetting& s : FloatSettings()) defaults[s.key] = v.*s.value;
  defaults[kShowRateLevelKey] = v.showRateLevelData;
  engine().services().remoteConfig().SetDefaults(defaults);
  platform::Log::Info("RemoteConfig configured and ready!");
  FetchDataAsync();
}

void RemoteConfigController::FetchDataAsync() {
  platform::Log::Info("Fetching data...");
  platform::Ref<RemoteConfigController> self(this);
  engine().services().remoteConfig().Fetch(0, [self](platform::FetchTaskEnd task) {
    if (self) self->FetchComplete(task);
  });
}

// How the task ended only chooses a log line; what happens next depends on the status in the
// client's fetch info. OnFetchDone runs whatever that status is, so a listener should look at
// isDataFetched to learn whether new values were taken.
void RemoteConfigController::FetchComplete(platform::FetchTaskEnd task) {
  using End = platform::FetchTaskEnd;
  if (task == End::Canceled) {
    platform::Log::Info("Fetch canceled.");
  } else if (task == End::Faulted) {
    platform::Log::Info("Fetch encountered an error.");
  } else {
    platform::Log::Info("Fetch completed successfully!");
  }
  platform::RemoteConfigClient& client = engine().services().remoteConfig();
  const platform::FetchInfo info = client.Info();
  switch (info.lastFetchStatus) {
    case platform::LastFetchStatus::Success:
      // Comes before RefrectProperties, which reads the values from the client.
      client.Activate();
      platform::Log::Info("Remote data loaded and ready (last fetch time {}).",
                          info.fetchTime.ToString());
      RefrectProperties();
      break;
    case platform::LastFetchStatus::Failure:
      if (info.lastFetchFailureReason == platform::FetchFailureReason::Throttled)
        platform::Log::Info("Fetch throttled until {}", info.throttledEndTime.ToString());
      else if (info.lastFetchFailureReason == platform::FetchFailureReason::Error)
        platform::Log::Info("Fetch failed for unknown reason");
      break;
    case platform::LastFetchStatus::Pending:
      platform::Log::Info("Latest Fetch call still pending.");
      break;
  }
  if (OnFetchDone) OnFetchDone();
}

void RemoteConfigController::RefrectProperties() {
  const platform::RemoteConfigClient& client = engine().services().remoteConfig();
  RemoteConfigValues& v = values(engine());
  for (const FloatSetting& s : FloatSettings()) {
    const platform::RemoteValue remote = client.GetValue(s.key);
    const auto value = static_cast<float>(remote.AsDouble());
    // A wait of NaN never ends and an infinite one never opens the gate: such a value is
    // not taken.
    if (!std::isfinite(value)) {
      platform::Log::Warning("remote configuration: {} = \"{}\" is not a finite number; keeping {}",
                             s.key, remote.AsString(), v.*s.value);
      // Only this setting keeps its old value; the loop goes on with the others.
      continue;
    }
    v.*s.value = value;
  }
  v.showRateLevelData = client.GetValue(kShowRateLevelKey).AsString();
  // Needs the text stored on the line above, as it rebuilds the level list from that field.
  GetShowRateLevels();
  SaveData();
  isDataFetched = true;
}

void RemoteConfigController::LoadData() {
  const platform::PreferenceStore& prefs = engine().prefs();
  RemoteConfigValues& v = values(engine());
  for (const FloatSetting& s : FloatSettings()) {
    const float cached = prefs.GetFloat(s.key, s.builtIn);
    // A saved number that is not finite falls back to the built-in value, so the rule for remote
    // values holds for the cache as well.
    v.*s.value = std::isfinite(cached) ? cached : s.builtIn;
  }
  v.showRateLevelData = prefs.GetString(kShowRateLevelKey, V::kDefaultShowRateLevelData);
  GetShowRateLevels();
}

void RemoteConfigController::SaveData() {
  platform::PreferenceStore& prefs = engine().prefs();
  const RemoteConfigValues& v = values(engine());
  for (const FloatSetting& s : FloatSettings()) prefs.SetFloat(s.key, v.*s.value);
  // Saves the text and not the parsed list, which LoadData builds again.
  prefs.SetString(kShowRateLevelKey, v.showRateLevelData);
}

// Splits the text at each bar and keeps the parts that parse, in their order and with duplicates:
// "3|8|x|15" gives 3, 8 and 15.
void RemoteConfigController::GetShowRateLevels() {
  RemoteConfigValues& v = values(engine());
  const std::string& showRateLevelData = v.showRateLevelData;
  std::vector<int>& showRateLevels = v.showRateLevels;
  // The list is rebuilt both after loading and after a fetch, so the earlier levels must go first.
  showRateLevels.clear();
  size_t start = 0;
  while (true) {
    const size_t bar = showRateLevelData.find('|', start);
    int level = 0;
    // For the last part `bar` is npos and the length is huge, which substr cuts to the end of the
    // text. After a trailing bar `start` equals the size, which substr accepts, and the resulting
    // blank part is skipped.
    if (ParseInt32(showRateLevelData.substr(start, bar - start), level))
      showRateLevels.push_back(level);
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
}

}  // namespace spindle
