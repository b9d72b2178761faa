#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace platform {

// The application around the game: where it keeps its files, who the device is, whether the
// internet is reachable, and the requests to open an address or to quit.
class Application {
 public:
  enum class Reachability { NotReachable, ViaCarrierDataNetwork, ViaLocalAreaNetwork };

  explicit Application(std::filesystem::path persistentDataPath);

  // $XDG_DATA_HOME/spindle, or ~/.local/share/spindle when that is not set.
  static std::filesystem::path DefaultDataPath();

  const std::filesystem::path& persistentDataPath() const { return dataPath_; }
  // A random identifier made on the first run and kept in the data folder ("device_id").
  const std::string& deviceUniqueIdentifier();

  Reachability internetReachability() const { return reachability_; }
  void SetInternetReachability(Reachability r) { reachability_ = r; }

  // Hands an address to the system (a browser or the store), never through a shell; every
  // request is also kept. Only http, https and market addresses are opened.
  void OpenURL(const std::string& url);
  static bool IsOpenableUrl(const std::string& url);
  const std::vector<std::string>& openedUrls() const { return openedUrls_; }
  // The desktop window plugs in the system opener; without one the request is only logged.
  std::function<void(const std::string&)> urlOpener;

  bool isPaused() const { return paused_; }
  bool quitRequested() const { return quitRequested_; }
  // Asks the loop to end after this frame, as when the player closes the game.
  void Quit() { quitRequested_ = true; }

 private:
  friend class Engine;
  std::filesystem::path dataPath_;
  std::string deviceId_;
  Reachability reachability_ = Reachability::ViaLocalAreaNetwork;
  std::vector<std::string> openedUrls_;
  bool paused_ = false;
  bool quitRequested_ = false;
};

// The screen in pixels, with its safe area (the part not covered by a notch or bars), both
// measured from the bottom-left. Set by the window, or by settings in headless runs.
struct Screen {
  struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
  };
  int width = 1080;
  int height = 1920;
  Rect safeArea{0, 0, 1080, 1920};
  float dpi = 160;

  // Resizes the screen; the safe area becomes the whole screen.
  void Resize(int w, int h) {
    width = w;
    height = h;
    safeArea = {0, 0, static_cast<float>(w), static_cast<float>(h)};
  }
};

}  // namespace platform
