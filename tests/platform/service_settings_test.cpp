#include "platform/services/service_settings.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/log/log.h"
#include "support/temp_dir.h"

namespace {

using platform::Log;

// The analytics log is named by the settings file, and stays a file of the data folder.
TEST(ServiceSettingsTest, TheAnalyticsFileIsAPlainNameInTheDataFolder) {
  testing_support::TempDir dir;
  const std::filesystem::path file = dir.path() / "settings.json";
  struct Case {
    const char* name;
    const char* expected;  // the file the settings end with
  };
  for (const Case& c : {Case{"events.jsonl", "events.jsonl"},
                        Case{"../outside.jsonl", "analytics.jsonl"},
                        Case{"/tmp/outside.jsonl", "analytics.jsonl"},
                        Case{"sub/events.jsonl", "analytics.jsonl"}, Case{"..", "analytics.jsonl"},
                        Case{"", "analytics.jsonl"}}) {
    SCOPED_TRACE(c.name);
    std::ofstream(file) << R"({"analytics": {"file": ")" << c.name << R"("}})";
    platform::ServiceSettings settings;
    Log::ClearRecent();
    EXPECT_TRUE(platform::LoadServiceSettings(file, settings));
    EXPECT_EQ(settings.analytics.file, c.expected);
    EXPECT_EQ(Log::Contains(Log::Level::Warning, "analytics file must be a file name"),
              std::string(c.expected) != c.name);
  }
}

}  // namespace
