/*
 * Loads the user record on creation, saves it on pause and quit, and checks at each update for a
 * failed save, which it retries until one succeeds.
 */
#include "game/serialize_event_handler.h"

#include <algorithm>

#include "platform/engine.h"

namespace spindle {

void SerializeEventHandler::Awake() {
  UserData::Load(engine(), false);
  userData = UserData::Current(engine());
  gameObject().dontDestroyOnLoad = true;
}

void SerializeEventHandler::Update() {
  platform::PreferenceStore& prefs = engine().prefs();
  const double now = engine().time().realtimeSinceStartup();
  if (!failing_) {
    if (!prefs.lastSaveFailed()) return;
    failing_ = true;
    wait_ = kFirstRetrySeconds;
    nextTry_ = now + wait_;
    engine().services().toaster().Show(kNotSavedText);
    return;
  }
  // Saved by someone else meanwhile, or now by this try.
  if (prefs.lastSaveFailed() && now < nextTry_) return;
  // Saves only while the failure still stands; a success from elsewhere goes straight to the
  // message below.
  if (prefs.lastSaveFailed() && !prefs.Save()) {
    // Successive waits are 3, 6, 12, 24 and 48 seconds, then 48 from there on.
    wait_ = std::min(wait_ * 2, kLongestRetrySeconds);
    nextTry_ = now + wait_;
    return;
  }
  failing_ = false;
  engine().services().toaster().Show(kSavedAgainText);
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
  engine().prefs().Save();
}

}  // namespace spindle
