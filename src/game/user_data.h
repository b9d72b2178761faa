#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/json/json_record.h"

namespace platform {
class Engine;
}

namespace spindle {

// The player's progress in the main level flow: one JSON record under the preference key
// "user_data", loaded once and written back whenever it gains something the player would miss
// (a result, an unlock), and when the game goes to the background or quits.
struct UserData {
  static constexpr const char* kPreferenceKey = "user_data";
  // Where a stored record is kept, as it was, before a repair replaces it (then "_2", "_3"
  // for later, different ones).
  static constexpr const char* kDamagedKey = "user_data_damaged";

  std::chrono::system_clock::time_point activeTime;  // when last loaded; not stored
  int32_t level = 1;
  int32_t money = 0;
  int32_t interstitalImpression = 0;
  int32_t rewardedImpression = 0;
  bool rated = false;
  std::string currentSkinId;
  std::vector<std::string> unlockedSkinIds;
  std::vector<std::string> unlockedChiselIds;
  std::vector<std::string> unlockedColorPaletteIds;
  std::vector<std::string> unlockedDecalPackIds;
  // The best accuracy (percent) the player reached on each level played: bestAccuracy[i] on
  // level bestAccuracyLevels[i]. Records from before it was kept load with none.
  std::vector<int32_t> bestAccuracyLevels;
  std::vector<float> bestAccuracy;

  void VisitFields(platform::FieldVisitor& v);

  // Money and level change only through these: money stays at 0 or more, the level at 1 or
  // more, and neither wraps at the integer limit.
  void AddMoney(int32_t amount);
  void AdvanceLevel();
  // The best accuracy kept for `playedLevel`; 0 when it has none.
  float BestAccuracy(int32_t playedLevel) const;
  // Keeps `percent` as the level's best when it beats the one kept.
  void RecordAccuracy(int32_t playedLevel, float percent);

  // The record loaded in `engine`; null before the first Load.
  static UserData* Current(platform::Engine& engine);

  // Loads the record stored in `engine`'s preferences (or a new one), repairs it and makes it
  // the engine's current one. With a record already loaded and no `forceReload`, returns
  // false and changes nothing. A stored record that needed more than the starter items
  // (unreadable, a wrong type, a number out of range, an unknown current skin) is kept aside
  // as it was and the mended one saved, with a line in the log; ids the content lacks are
  // named once.
  static bool Load(platform::Engine& engine, bool forceReload);
  // Stores the current record and flushes the preference store, in one transaction; nothing
  // before a Load. False when the store could not write it.
  static bool Save(platform::Engine& engine);
  static bool IsLoaded(platform::Engine& engine) { return Current(engine) != nullptr; }
  // Forgets the loaded record, as at the start of a run.
  static void Unload(platform::Engine& engine);

  // Kept for callers that expect them; the stored text is plain JSON and they give nothing.
  static std::optional<std::string> EncryptData(const std::string& data, const std::string& key);
  static std::optional<std::string> DecryptData(const std::string& data, const std::string& key);

 private:
  // The starter items, numbers in range and the current skin against the scene's catalog;
  // adds what it mended to `problems`.
  void Repair(platform::Engine& engine, std::vector<std::string>& problems);
};

}  // namespace spindle
