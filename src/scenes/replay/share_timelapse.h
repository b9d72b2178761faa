#pragma once

#include "platform/scene/component.h"
#include "scenes/replay/timelapse.h"

namespace spindle {

// SHARE on the results: the timelapse of the level just carved, kept from the frames the
// program shows (it calls AfterDraw after each frame is drawn), written into the data folder's
// "timelapses", and a toast that says where.
class ShareTimelapse : public platform::Component {
 public:
  // After each frame is drawn, its pixels still readable: a frame of the Turn stage is kept
  // when its turn has come, and a new level starts a new timelapse.
  void AfterDraw();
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
