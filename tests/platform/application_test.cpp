#include "platform/app/application.h"

#include <sys/resource.h>

#include <gtest/gtest.h>

#include <csignal>

#include <filesystem>
#include <fstream>

#include "platform/log/log.h"
#include "support/temp_dir.h"

namespace {

using platform::Application;
using platform::Log;

// No room for a file while it lives: a write to a file fails as on a full disk. (A file
// size limit of nothing binds root too; its signal is ignored so the write fails instead.)
class NoRoom {
 public:
  NoRoom() {
    getrlimit(RLIMIT_FSIZE, &saved_);
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    const rlimit none{0, saved_.rlim_max};
    setrlimit(RLIMIT_FSIZE, &none);
  }
  NoRoom(const NoRoom&) = delete;
  NoRoom& operator=(const NoRoom&) = delete;
  ~NoRoom() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previous_);
  }

 private:
  rlimit saved_{};
  void (*previous_)(int) = nullptr;
};

// A device id that cannot be written (a full disk) is noticed; the file is left alone, and a
// later run with room makes and keeps a good one.
TEST(ApplicationDeviceId, FullDiskIsNoticedAndTheIdMadeAgainLater) {
  testing_support::TempDir data;
  Log::ClearRecent();
  std::string first;
  {
    Application app(data.path());
    const NoRoom full;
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
