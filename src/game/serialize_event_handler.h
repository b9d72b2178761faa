#pragma once

#include "game/user_data.h"
#include "platform/scene/component.h"

namespace spindle {

// Loads the progress record when the game comes up and writes it back whenever the game goes
// to the background or quits. Nothing else writes the record to storage. When a save fails
// (a full disk, a folder in the way), the player is told at once and the save is tried again
// again, a little less often each time, until it goes through, which they are told too.
class SerializeEventHandler : public platform::Component {
 public:
  static constexpr double kFirstRetrySeconds = 3;
  static constexpr double kLongestRetrySeconds = 48;
  static constexpr const char* kNotSavedText = "Progress not saved, trying again";
  static constexpr const char* kSavedAgainText = "Progress saved";

  bool saveData = true;          // set again at every save; nothing reads it
  UserData* userData = nullptr;  // the record current when this component was created

  void SaveData();

 protected:
  void Awake() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  bool failing_ = false;  // the player was told the last save failed
  double wait_ = 0;       // before the next try while failing
  double nextTry_ = 0;    // the real time of that try
};

}  // namespace spindle
