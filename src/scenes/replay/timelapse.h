#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class Texture2D;
}

namespace spindle {

// The carve in a few seconds: while the Turn stage runs it keeps a small picture of the
// screen's upper part (the silhouette against the target, the spinning piece) now and then,
// thinning them out as the carve goes on, and writes at most kFrames of them, evenly spread,
// as an animated GIF of kFramesPerSecond.
class Timelapse {
 public:
  static constexpr int kFrames = 90;  // six seconds
  static constexpr int kFramesPerSecond = 15;
  static constexpr int kWidth = 320;  // pixels

  // After a frame is drawn: keeps it when its turn has come (`screen` is the frame).
  void Offer(const platform::Texture2D& screen);
  // Whether the next frame offered will be kept (so the caller reads the screen only then).
  bool Wants() const { return countdown_ == 0; }
  void Skip();

  size_t kept() const { return kept_.size(); }
  bool Write(const std::filesystem::path& path, std::string& error) const;

 private:
  std::vector<std::shared_ptr<platform::Texture2D>> kept_;
  int stride_ = 1;  // frames between two kept
  int countdown_ = 0;
};

}  // namespace spindle
