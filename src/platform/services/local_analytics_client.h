#pragma once

#include <functional>
#include <memory>

#include "platform/services/analytics_client.h"
#include "platform/services/date_time.h"
#include "platform/services/json_lines_file.h"

namespace platform {

// The analytics service played locally: the dependency check reports the configured status
// on the next Tick; the user id, user properties and events are appended to a JSON-lines file
// (one object a line, with the time) and written to the log.
class LocalAnalyticsClient final : public AnalyticsClient {
 public:
  // `now` gives the time each record is stamped with.
  LocalAnalyticsClient(std::filesystem::path file, DependencyStatus status,
                       std::function<DateTime()> now);

  void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;
  void SetUserId(const std::string& id) override;
  void SetUserProperty(const std::string& name, const std::string& value) override;
  void LogEvent(const std::string& name,
                const std::vector<AnalyticsParameter>& parameters) override;
  void Tick() override;

 private:
  void Write(const std::string& kind, const std::string& json);

  JsonLinesFile file_;
  DependencyStatus status_;
  std::function<DateTime()> now_;
  std::vector<std::function<void(DependencyStatus)>> checks_;  // reported on the next Tick
};

}  // namespace platform
