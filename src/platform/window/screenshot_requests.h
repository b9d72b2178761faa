#pragma once

#include <filesystem>
#include <utility>
#include <vector>

namespace platform {

// Screenshots asked for while a loop runs (by a bot, a tour, a tool): the window and the
// off-screen loop save the next frame they draw to every path asked for since the last one.
class ScreenshotRequests {
 public:
  void SaveNextFrame(std::filesystem::path path) { pending_.push_back(std::move(path)); }

  // For the loops: the paths due after this frame's drawing (cleared by taking them).
  std::vector<std::filesystem::path> TakePending() { return std::exchange(pending_, {}); }
  // What the loop did with them.
  void Report(const std::filesystem::path& path, bool ok) {
    (ok ? saved_ : failed_).push_back(path);
  }
  const std::vector<std::filesystem::path>& saved() const { return saved_; }
  const std::vector<std::filesystem::path>& failed() const { return failed_; }

 private:
  std::vector<std::filesystem::path> pending_, saved_, failed_;
};

}  // namespace platform
