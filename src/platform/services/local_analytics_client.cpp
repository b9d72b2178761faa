/*
 * Answers dependency checks with a status fixed at construction and turns each user id, property
 * and event into a timestamped JSON record. Records go through Write to both the log and the file
 * at once; only the check callbacks wait for Tick.
 */
#include "platform/services/local_analytics_client.h"

#include <nlohmann/json.hpp>

#include "platform/log/log.h"

namespace platform {

using Json = nlohmann::ordered_json;

LocalAnalyticsClient::LocalAnalyticsClient(std::filesystem::path file, DependencyStatus status,
                                           std::function<DateTime()> now)
    : file_(std::move(file)), status_(status), now_(std::move(now)) {}

void LocalAnalyticsClient::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
  checks_.push_back(std::move(done));
}

void LocalAnalyticsClient::Tick() {
  // The list is emptied before the calls, so a callback that asks for another check is answered at
  // the next Tick.
  auto checks = std::move(checks_);
  checks_.clear();
  for (auto& done : checks)
    if (done) done(status_);
}

void LocalAnalyticsClient::SetUserId(const std::string& id) {
  Json record{{"time", now_().ToString()}, {"user_id", id}};
  Write("user id", record.dump());
}

void LocalAnalyticsClient::SetUserProperty(const std::string& name, const std::string& value) {
  Json record{{"time", now_().ToString()},
              {"user_property", Json{{"name", name}, {"value", value}}}};
  Write("user property", record.dump());
}

void LocalAnalyticsClient::LogEvent(const std::string& name,
                                    const std::vector<AnalyticsParameter>& parameters) {
  Json params = Json::object();
  for (const AnalyticsParameter& p : parameters)
    std::visit([&](const auto& value) { params[p.name] = value; }, p.value);
  Json record{{"time", now_().ToString()}, {"event", name}, {"params", params}};
  // Dump without an indent escapes newlines inside texts, so a record stays on one line of the
  // file.
  Write("event", record.dump());
}

void LocalAnalyticsClient::Write(const std::string& kind, const std::string& json) {
  Log::Info("analytics: {} {}", kind, json);
  file_.Append(json);
}

}  // namespace platform
