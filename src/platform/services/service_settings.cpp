/*
 * Lays a JSON settings file over a ServiceSettings that already holds values. Keys are read one by
 * one: ReadNumber and ReadText keep the current value when a key is absent or unfit, and log the
 * unfit ones, so one bad entry does not spoil the others. A root that is not an object ends the
 * load before anything is assigned.
 */
#include "platform/services/service_settings.h"

#include <array>
#include <cmath>
#include <string_view>

#include "platform/json/json_document.h"
#include "platform/log/log.h"

namespace platform {
namespace {

// Searched in both directions, by name and by status. A new status needs a row here and a larger
// array size, or its name comes out as "unavailable_other".
constexpr std::array<std::pair<std::string_view, DependencyStatus>, 8> kStatusNames{{
    {"available", DependencyStatus::Available},
    {"unavailable_disabled", DependencyStatus::UnavailableDisabled},
    {"unavailable_invalid", DependencyStatus::UnavailableInvalid},
    {"unavailable_missing", DependencyStatus::UnavailableMissing},
    {"unavailable_permission", DependencyStatus::UnavailablePermission},
    {"unavailable_update_required", DependencyStatus::UnavailableUpdateRequired},
    {"unavailable_updating", DependencyStatus::UnavailableUpdating},
    {"unavailable_other", DependencyStatus::UnavailableOther},
}};

// A number at least `low` (and at most `high`) replaces `value`; anything else is logged.
void ReadNumber(const JsonValue& object, const char* key, float& value, float low, float high) {
  if (!object.Has(key)) return;
  const JsonValue v = object[key];
  const float number = v.AsFloat(NAN);
  // NaN compares false with both limits, so only the finiteness test stops it. The limits
  // themselves pass: fillRate takes 0 and 1, but 1.5 keeps the old value.
  if (!v.isNumber() || !std::isfinite(number) || number < low || number > high) {
    Log::Warning("settings: {} must be a number from {} to {}; keeping {}", key, low, high, value);
    return;
  }
  value = number;
}

void ReadText(const JsonValue& object, const char* key, std::string& value) {
  if (!object.Has(key)) return;
  if (!object[key].isString()) {
    Log::Warning("settings: {} must be a text; keeping \"{}\"", key, value);
    return;
  }
  value = object[key].AsString();
}

}  // namespace

const char* DependencyStatusName(DependencyStatus status) {
  for (const auto& [name, s] : kStatusNames)
    if (s == status) return name.data();
  return "unavailable_other";
}

bool ParseDependencyStatus(const std::string& name, DependencyStatus& status) {
  for (const auto& [n, s] : kStatusNames)
    if (n == name) {
      status = s;
      return true;
    }
  return false;
}

bool LoadServiceSettings(const std::filesystem::path& path, ServiceSettings& settings) {
  std::error_code ec;
  // A path that cannot be examined counts as missing too, since the error goes to `ec` and the
  // answer is false.
  if (!std::filesystem::exists(path, ec)) return true;
  std::string error;
  const auto root = JsonValue::ParseFile(path.string(), &error);
  if (!root || !root->isObject()) {
    Log::Warning("settings: {} is not a JSON object ({}); using the defaults", path.string(),
                 root ? "another kind of value" : error);
    return false;
  }
  const JsonValue ads = (*root)["adverts"];
  ReadNumber(ads, "startDelay", settings.adverts.startDelay, 0, 3600);
  ReadNumber(ads, "fillRate", settings.adverts.fillRate, 0, 1);
  ReadNumber(ads, "latency", settings.adverts.latency, 0, 3600);
  ReadNumber(ads, "videoSeconds", settings.adverts.videoSeconds, 0.1f, 600);
  // ReadNumber works on floats, so the seed passes through one. The limit of 1e9 fits uint32_t,
  // and a fraction is cut: 7.9 becomes 7.
  float seed = static_cast<float>(settings.adverts.seed);
  ReadNumber(ads, "seed", seed, 0, 1e9f);
  settings.adverts.seed = static_cast<uint32_t>(seed);
  ReadText(ads, "interstitialUnitId", settings.adverts.interstitialUnitId);
  ReadText(ads, "rewardedUnitId", settings.adverts.rewardedUnitId);

  const JsonValue analytics = (*root)["analytics"];
  // Starting from the current status's name lets an absent key parse back to the same status
  // without a warning.
  std::string status = DependencyStatusName(settings.analytics.dependencies);
  ReadText(analytics, "dependencies", status);
  if (!ParseDependencyStatus(status, settings.analytics.dependencies))
    Log::Warning("settings: unknown analytics dependency status \"{}\"", status);
  // The log is written in the data folder: a plain file name, never a way out of it.
  std::string logFile = settings.analytics.file;
  ReadText(analytics, "file", logFile);
  const std::filesystem::path logPath(logFile);
  // A name with a folder differs from its last part, as "logs/a.jsonl" does from "a.jsonl". An
  // empty text has no file name; "." and ".." would pass both tests, so they are listed by hand.
  if (logPath.has_filename() && logPath == logPath.filename() && logFile != "." && logFile != "..")
    settings.analytics.file = logFile;
  else
    Log::Warning("settings: analytics file must be a file name in the data folder; keeping \"{}\"",
                 settings.analytics.file);

  const JsonValue remote = (*root)["remoteConfig"];
  std::string file = settings.remoteConfig.file.string();
  ReadText(remote, "file", file);
  // An empty text is accepted and means no server, so fetches that need one fail.
  settings.remoteConfig.file = file;
  ReadNumber(remote, "latency", settings.remoteConfig.latency, 0, 3600);
  float fetches = static_cast<float>(settings.remoteConfig.throttleFetches);
  // The limit starts at 1 because Throttled reads the oldest recorded fetch once the count reaches
  // it, and with 0 there might be none.
  ReadNumber(remote, "throttleFetches", fetches, 1, 1e6f);
  settings.remoteConfig.throttleFetches = static_cast<int>(fetches);
  ReadNumber(remote, "throttleWindow", settings.remoteConfig.throttleWindow, 0, 1e6f);

  if (root->Has("online")) settings.online = (*root)["online"].AsBool(settings.online);
  ReadText(*root, "storePage", settings.storePage);
  return true;
}

}  // namespace platform
