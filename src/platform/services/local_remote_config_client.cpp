/*
 * Plays a remote configuration server from a local JSON file. Fetch only queues a request with the
 * time it falls due; Tick finishes the due ones, through Complete when they need the server, and
 * hands the result to the callback. Fetched values stay unseen until Activate lays them over the
 * active ones, where GetValue looks before it tries the defaults.
 */
#include "platform/services/local_remote_config_client.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include <optional>

#include <nlohmann/json.hpp>

#include "platform/app/application.h"
#include "platform/files/read_file.h"
#include "platform/json/json_depth.h"
#include "platform/log/log.h"
#include "platform/time/time.h"

namespace platform {
namespace {

// The file that plays the server holds a few dozen values; anything far larger is not one.
constexpr size_t kLargestConfig = 1 << 20;

}  // namespace

double RemoteValue::AsDouble() const {
  const char* begin = text.c_str();
  char* end = nullptr;
  errno = 0;
  const double value = std::strtod(begin, &end);
  if (end == begin) return NAN;
  while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r') ++end;
  // Only blanks may follow the number: "1.5 " gives 1.5, while "1.5x" stops at the x and gives
  // NaN.
  return *end == '\0' ? value : NAN;
}

LocalRemoteConfigClient::LocalRemoteConfigClient(const Time& time, const Application& application,
                                                 ServiceSettings::RemoteConfig settings,
                                                 std::function<DateTime()> now)
    : time_(time), application_(application), settings_(std::move(settings)), now_(std::move(now)) {}

// The new set replaces the old one whole. Numbers become JSON text, 0.5 as "0.5", so AsDouble
// reads them as it does server values.
void LocalRemoteConfigClient::SetDefaults(const std::map<std::string, Default>& defaults) {
  defaults_.clear();
  for (const auto& [key, value] : defaults)
    defaults_[key] = std::holds_alternative<std::string>(value)
                         ? std::get<std::string>(value)
                         : nlohmann::json(std::get<float>(value)).dump();
}

void LocalRemoteConfigClient::Fetch(double cacheExpirationSeconds,
                                    std::function<void(FetchTaskEnd)> done) {
  const double now = time_.realtimeSinceStartup();
  // Values fetched recently enough serve as they are.
  if (lastSuccess_ >= 0 && now - lastSuccess_ < cacheExpirationSeconds) {
    // Even a cached answer waits for Tick, so the callback never runs inside Fetch.
    pending_.push_back({now, true, std::move(done)});
    return;
  }
  info_.lastFetchStatus = LastFetchStatus::Pending;
  pending_.push_back({now + settings_.latency, false, std::move(done)});
}

bool LocalRemoteConfigClient::Throttled(double now) {
  while (!recentFetches_.empty() && recentFetches_.front() <= now - settings_.throttleWindow)
    recentFetches_.pop_front();
  if (static_cast<int>(recentFetches_.size()) >= settings_.throttleFetches) {
    // The oldest fetch in the window decides the wait. With 5 fetches allowed in 60 seconds and
    // made at 0, 10, 20, 30 and 40, one at 50 is refused until 60, so the end time is the wall
    // clock plus 10. Refused fetches are not recorded and do not lengthen the wait.
    const double until = recentFetches_.front() + settings_.throttleWindow;
    info_.throttledEndTime = {now_().secondsSinceEpoch + (until - now)};
    return true;
  }
  recentFetches_.push_back(now);
  return false;
}

FetchTaskEnd LocalRemoteConfigClient::Complete() {
  const double now = time_.realtimeSinceStartup();
  auto fail = [&](FetchFailureReason reason, const std::string& why) {
    Log::Info("remote configuration server: {}", why);
    info_.lastFetchStatus = LastFetchStatus::Failure;
    info_.lastFetchFailureReason = reason;
    return FetchTaskEnd::Faulted;
  };
  // The throttle comes first, so a fetch that then fails for want of a network or a readable file
  // still uses up a place in the window.
  if (Throttled(now)) return fail(FetchFailureReason::Throttled, "too many fetches");
  if (application_.internetReachability() == Application::Reachability::NotReachable)
    return fail(FetchFailureReason::Error, "no network connection");
  if (settings_.file.empty()) return fail(FetchFailureReason::Error, "no server is configured");
  std::string error;
  auto values = ReadServerFile(settings_.file, error);
  if (!values) return fail(FetchFailureReason::Error, error);
  fetched_ = std::move(*values);
  info_.lastFetchStatus = LastFetchStatus::Success;
  info_.lastFetchFailureReason = FetchFailureReason::None;
  info_.fetchTime = now_();
  lastSuccess_ = now;
  return FetchTaskEnd::Completed;
}

std::optional<std::map<std::string, std::string>> LocalRemoteConfigClient::ReadServerFile(
    const std::filesystem::path& file, std::string& error) {
  const std::optional<std::string> text = ReadPlainFile(file, kLargestConfig, error);
  if (!text) return std::nullopt;
  if (!JsonNestsWithin(*text)) {
    error = file.string() + " nests deeper than " + std::to_string(kJsonDepthLimit) + " levels";
    return std::nullopt;
  }
  const nlohmann::json root = nlohmann::json::parse(*text, nullptr, false);
  // Malformed text parses to a discarded value instead of throwing, and that is not an object
  // either, so both cases end here.
  if (!root.is_object()) {
    error = file.string() + " is not a JSON object";
    return std::nullopt;
  }
  std::map<std::string, std::string> values;
  for (const auto& [key, value] : root.items())
    values[key] = value.is_string() ? value.get<std::string>() : value.dump();
  return values;
}

void LocalRemoteConfigClient::Tick() {
  const double now = time_.realtimeSinceStartup();
  std::vector<PendingFetch> due;
  std::erase_if(pending_, [&](PendingFetch& p) {
    if (p.at > now) return false;
    // Due fetches leave pending_ before any callback runs, because a callback may call Fetch and
    // grow that list; its request waits for a later Tick.
    due.push_back(std::move(p));
    return true;
  });
  for (PendingFetch& p : due) {
    const FetchTaskEnd end = p.cached ? FetchTaskEnd::Completed : Complete();
    if (p.done) p.done(end);
  }
}

void LocalRemoteConfigClient::Activate() {
  // Keys are merged: one that the latest fetch lacks keeps the value activated before.
  for (const auto& [key, value] : fetched_) active_[key] = value;
}

RemoteValue LocalRemoteConfigClient::GetValue(const std::string& key) const {
  if (auto it = active_.find(key); it != active_.end()) return {it->second};
  if (auto it = defaults_.find(key); it != defaults_.end()) return {it->second};
  return {};
}

}  // namespace platform
