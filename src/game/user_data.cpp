#include "game/user_data.h"

#include <algorithm>
#include <cmath>

#include <algorithm>

#include "game/saturating.h"
#include "platform/engine.h"
#include "platform/log/log.h"

namespace spindle {

void UserData::VisitFields(platform::FieldVisitor& v) {
  v.Field("level", level);
  v.Field("money", money);
  v.Field("interstitalImpression", interstitalImpression);
  v.Field("rewardedImpression", rewardedImpression);
  v.Field("rated", rated);
  v.Field("currentSkinId", currentSkinId);
  v.Field("unlockedSkinIds", unlockedSkinIds);
  v.Field("unlockedChiselIds", unlockedChiselIds);
  v.Field("unlockedColorPaletteIds", unlockedColorPaletteIds);
  v.Field("unlockedDecalPackIds", unlockedDecalPackIds);
  v.Field("bestAccuracyLevels", bestAccuracyLevels);
  v.Field("bestAccuracy", bestAccuracy);
}

float UserData::BestAccuracy(int32_t playedLevel) const {
  // A damaged record may hold lists of different lengths: only whole pairs count.
  for (size_t i = 0; i < std::min(bestAccuracyLevels.size(), bestAccuracy.size()); ++i)
    if (bestAccuracyLevels[i] == playedLevel && std::isfinite(bestAccuracy[i]))
      return std::clamp(bestAccuracy[i], 0.0f, 100.0f);
  return 0;
}

void UserData::RecordAccuracy(int32_t playedLevel, float percent) {
  if (!std::isfinite(percent)) return;
  bestAccuracy.resize(bestAccuracyLevels.size());
  for (size_t i = 0; i < bestAccuracyLevels.size(); ++i)
    if (bestAccuracyLevels[i] == playedLevel) {
      if (!(bestAccuracy[i] >= percent)) bestAccuracy[i] = percent;
      return;
    }
  bestAccuracyLevels.push_back(playedLevel);
  bestAccuracy.push_back(percent);
}

namespace {

// Keeps a stored text that cannot be read under a key of its own, never over an earlier one.
void KeepDamaged(platform::PreferenceStore& prefs, const std::string& text) {
  std::string key = UserData::kDamagedKey;
  for (int n = 2; prefs.HasKey(key); ++n)
    key = std::string(UserData::kDamagedKey) + "_" + std::to_string(n);
  prefs.SetString(key, text);
  prefs.Save();
  platform::Log::Error("stored progress could not be read; kept under \"{}\", starting afresh",
                       key);
}

}  // namespace

bool UserData::Load(bool forceReload) {
  if (isLoaded && current && !forceReload) return false;
  platform::PreferenceStore& prefs = platform::Engine::Current().prefs();
  auto record = std::make_unique<UserData>();
  const std::string text = prefs.GetString(kPreferenceKey);
  if (!text.empty()) {
    UserData read;
    const platform::JsonReadReport report = platform::FromJsonOverwrite(text, read);
    if (!report.parsed) {
      KeepDamaged(prefs, text);
    } else {
      if (!report.complete())
        platform::Log::Warning("stored progress is incomplete ({}); the rest keeps its defaults",
                               report.Describe());
      *record = std::move(read);
    }
  }
  record->Repair();
  current = std::move(record);
  isLoaded = true;
  return true;
}

void UserData::Repair() {
  activeTime = std::chrono::system_clock::now();
  if (unlockedSkinIds.empty()) unlockedSkinIds.push_back("wood");
  if (currentSkinId.empty()) currentSkinId = unlockedSkinIds.front();
  if (unlockedChiselIds.empty()) unlockedChiselIds = {"chisel_sqr", "chisel_rnd"};
  if (unlockedColorPaletteIds.empty()) unlockedColorPaletteIds.push_back("color_palette_0");
  if (unlockedDecalPackIds.empty()) unlockedDecalPackIds.push_back("decal_pack_0");
}

bool UserData::Save() {
  if (!isLoaded || !current) return false;
  platform::PreferenceStore& prefs = platform::Engine::Current().prefs();
  prefs.SetString(kPreferenceKey, platform::ToJson(*current));
  return prefs.Save();
}

void UserData::AddMoney(int32_t amount) {
  money = std::max(SaturatingAdd(money, amount), 0);
}

void UserData::AdvanceLevel() {
  level = std::max(SaturatingAdd(level, 1), 1);
}

void UserData::Unload() {
  current.reset();
  isLoaded = false;
}

std::optional<std::string> UserData::EncryptData(const std::string&, const std::string&) {
  return std::nullopt;
}

std::optional<std::string> UserData::DecryptData(const std::string&, const std::string&) {
  return std::nullopt;
}

}  // namespace spindle
