/*
 * Loads the user record on waking, unless one is already loaded, and saves on pause and quit.
 */
#include "game/serialize_event_handler.h"

#include "platform/engine.h"

namespace spindle {

void SerializeEventHandler::Awake() {
  UserData::Load(engine(), false);
  userData = UserData::Current(engine());
  gameObject().dontDestroyOnLoad = true;
}

void SerializeEventHandler::OnApplicationPause(bool paused) {
  if (paused) SaveData();
}

void SerializeEventHandler::OnApplicationQuit() {
  SaveData();
}

void SerializeEventHandler::SaveData() {
  saveData = true;
  UserData::Save(engine());
  // Stores the preferences even when no record is loaded.
  engine().prefs().Save();
}

}  // namespace spindle
