#pragma once

#include "game/user_data.h"
#include "platform/scene/component.h"

namespace spindle {

// Loads the progress record when the game comes up and writes it back whenever the game goes
// to the background or quits. Nothing else writes the record to storage.
class SerializeEventHandler : public platform::Component {
 public:
  bool saveData = true;          // set again at every save; nothing reads it
  UserData* userData = nullptr;  // the record current when this component was created

  void SaveData();

 protected:
  void Awake() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
};

}  // namespace spindle
