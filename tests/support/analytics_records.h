#pragma once

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/json/json_document.h"

namespace testing_support {

// The records the local analytics client appended to the data folder's analytics.jsonl, one
// JSON object a line.
inline std::vector<platform::JsonValue> AnalyticsRecords(const std::filesystem::path& dataDir) {
  std::vector<platform::JsonValue> records;
  std::ifstream in(dataDir / "analytics.jsonl");
  for (std::string line; std::getline(in, line);)
    if (auto record = platform::JsonValue::Parse(line)) records.push_back(*record);
  return records;
}

// The events named `name`, in order.
inline std::vector<platform::JsonValue> AnalyticsEvents(const std::filesystem::path& dataDir,
                                                        const std::string& name) {
  std::vector<platform::JsonValue> events;
  for (const platform::JsonValue& r : AnalyticsRecords(dataDir))
    if (r["event"].AsString() == name) events.push_back(r);
  return events;
}

// The last value given to the user property `name`, or to the user id when `name` is empty.
inline std::optional<std::string> AnalyticsUser(const std::filesystem::path& dataDir,
                                                const std::string& name = "") {
  std::optional<std::string> value;
  for (const platform::JsonValue& r : AnalyticsRecords(dataDir)) {
    if (name.empty() && r.Has("user_id")) value = r["user_id"].AsString();
    if (!name.empty() && r["user_property"]["name"].AsString() == name)
      value = r["user_property"]["value"].AsString();
  }
  return value;
}

}  // namespace testing_support
