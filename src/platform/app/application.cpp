#include "platform/app/application.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>

#include "platform/files/atomic_files.h"
#include "platform/files/private_folder.h"
#include "platform/log/log.h"

namespace platform {

Application::Application(std::filesystem::path persistentDataPath)
    : dataPath_(std::move(persistentDataPath)) {
  std::string error;
  if (!MakePrivateFolder(dataPath_, error)) Log::Error("no data folder: {}", error);
}

std::filesystem::path Application::DefaultDataPath() {
#ifdef __EMSCRIPTEN__
  return "/data";  // the page mounts it on IndexedDB
#endif
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg) return std::filesystem::path(xdg) / "spindle";
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home && *home ? home : ".") / ".local" / "share" / "spindle";
}

const std::string& Application::deviceUniqueIdentifier() {
  if (!deviceId_.empty()) return deviceId_;
  const std::filesystem::path file = dataPath_ / "device_id";
  std::ifstream(file) >> deviceId_;
  // A file cut short or left empty (a full disk) is no id: a new one is made.
  if (deviceId_.size() == 32 &&
      deviceId_.find_first_not_of("0123456789abcdef") == std::string::npos)
    return deviceId_;

  std::random_device random;
  std::uniform_int_distribution<int> digit(0, 15);
  deviceId_.clear();
  for (int i = 0; i < 32; ++i) deviceId_ += "0123456789abcdef"[digit(random)];
  // A full disk keeps the old file: a new id is tried again next run.
  std::string error;
  if (!WriteFilesAtomically({{file, deviceId_ + '\n'}}, error))
    Log::Warning("cannot keep the device id: {}; a new one is made next run", error);
  return deviceId_;
}

bool Application::IsOpenableUrl(const std::string& url) {
  for (const char* scheme : {"https://", "http://", "market://"})
    if (url.rfind(scheme, 0) == 0 && url.size() > std::strlen(scheme)) {
      // Control characters and spaces have no place in an address handed to the system.
      for (const unsigned char c : url)
        if (c <= ' ' || c == 0x7f) return false;
      return true;
    }
  return false;
}

void Application::OpenURL(const std::string& url) {
  if (!IsOpenableUrl(url)) {
    Log::Warning("not opening \"{}\": only http, https and market addresses are opened", url);
    return;
  }
  openedUrls_.push_back(url);
  Log::Info("open address {}", url);
  if (urlOpener) urlOpener(url);
}

}  // namespace platform
