#pragma once

#include <deque>
#include <functional>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/remote_config_client.h"
#include "platform/services/service_settings.h"

namespace platform {

class Application;
class Time;

// The remote configuration service played locally: a JSON file of keys and values plays the
// server. A fetch ends after the latency: faulted when there is no file, no internet, or the
// file is not a JSON object, or when more fetches than the throttle allows came in its
// window; completed otherwise. Activation makes the fetched values the ones read.
class LocalRemoteConfigClient final : public RemoteConfigClient {
 public:
  LocalRemoteConfigClient(const Time& time, const Application& application,
                          ServiceSettings::RemoteConfig settings, std::function<DateTime()> now);

  void SetDefaults(const std::map<std::string, Default>& defaults) override;
  void Fetch(double cacheExpirationSeconds, std::function<void(FetchTaskEnd)> done) override;
  FetchInfo Info() const override { return info_; }
  void Activate() override;
  RemoteValue GetValue(const std::string& key) const override;
  void Tick() override;

  // The values a server file holds, each as text (JSON for what is not a string); nothing, with
  // one line naming the file in `error`, when it cannot be read (a folder, a pipe, too large),
  // nests too deep or is not a JSON object.
  static std::optional<std::map<std::string, std::string>> ReadServerFile(
      const std::filesystem::path& file, std::string& error);

 private:
  struct PendingFetch {
    double at;
    bool cached;  // served from the values fetched before
    std::function<void(FetchTaskEnd)> done;
  };
  FetchTaskEnd Complete();
  bool Throttled(double now);

  const Time& time_;
  const Application& application_;
  ServiceSettings::RemoteConfig settings_;
  std::function<DateTime()> now_;
  std::map<std::string, std::string> defaults_, fetched_, active_;
  FetchInfo info_;
  double lastSuccess_ = -1;  // real time of the last successful fetch
  std::deque<double> recentFetches_;  // real times, for throttling
  std::vector<PendingFetch> pending_;
};

}  // namespace platform
