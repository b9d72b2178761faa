#pragma once

#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace platform {

// The outcome of the analytics service's dependency check; only Available is a success.
enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdateRequired,
  UnavailableUpdating,
  UnavailableOther,
};
const char* DependencyStatusName(DependencyStatus status);

// One parameter of an event: a text or a double-precision number.
struct AnalyticsParameter {
  std::string name;
  std::variant<std::string, double> value;
};

// The analytics service's client.
class AnalyticsClient {
 public:
  virtual ~AnalyticsClient() = default;
  // `done` runs on the main thread with the status.
  virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
  virtual void SetUserId(const std::string& id) = 0;
  virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
  // The parameters keep their order.
  virtual void LogEvent(const std::string& name,
                        const std::vector<AnalyticsParameter>& parameters = {}) = 0;
  virtual void Tick() {}
};

}  // namespace platform
