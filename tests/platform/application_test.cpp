#include "platform/app/application.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/log/log.h"
#include "support/temp_dir.h"

namespace {

using platform::Application;
using platform::Log;

// A device id that cannot be written (a full disk: /dev/full) is noticed; the file is left
// alone, and a later run with room makes and keeps a good one.
TEST(ApplicationDeviceId, FullDiskIsNoticedAndTheIdMadeAgainLater) {
  testing_support::TempDir data;
  std::filesystem::create_symlink("/dev/full", data.path() / "device_id.new");
  Log::ClearRecent();
  std::string first;
  {
    Application app(data.path());
    first = app.deviceUniqueIdentifier();
  }
  EXPECT_EQ(first.size(), 32u);
  EXPECT_TRUE(Log::Contains(Log::Level::Warning, "cannot keep the device id"));
  EXPECT_FALSE(std::filesystem::exists(data.path() / "device_id"));

  std::ofstream(data.path() / "device_id") << "";  // as an older version left it
  Application later(data.path());
  const std::string id = later.deviceUniqueIdentifier();
  EXPECT_EQ(id.size(), 32u);
  std::string stored;
  std::ifstream(data.path() / "device_id") >> stored;
  EXPECT_EQ(stored, id);
}

}  // namespace
