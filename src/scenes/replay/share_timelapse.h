#pragma once

#include "platform/scene/component.h"
#include "platform/window/game_loop.h"
#include "scenes/replay/timelapse.h"

namespace spindle {

// SHARE on the results: the timelapse of the level just carved, kept from the frames the
// program shows (it calls AfterDraw after each frame is drawn), written into the data folder's
// "timelapses"; a toast says so, the log says where.
class ShareTimelapse : public platform::Component {
 public:
  // After each frame, its pixels still readable when `drawn`: a frame of the Turn stage is kept
  // when its turn has come, and a new level starts a new timelapse. A frame due but not drawn
  // leaves the next one due.
  void AfterDraw(bool drawn = true);
  // Has an off-screen run draw only the frames the timelapse keeps (the first of a carve one
  // frame late), and keep them.
  void KeepFramesOf(platform::OffscreenOptions& run);
  void ShareClicked();
  // The timelapse of the last carve into `path`.
  bool Write(const std::filesystem::path& path, std::string& error) const {
    return timelapse_.Write(path, error);
  }

 private:
  Timelapse timelapse_;
  bool turning_ = false;
  int level_ = 1;  // of the carve kept
};

}  // namespace spindle
