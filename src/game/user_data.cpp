#include "game/user_data.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <iterator>
#include <variant>

#include "game/saturating.h"
#include "platform/engine.h"
#include "platform/log/log.h"
#include "shop/assets_data_cache.h"
#include "shop/catalog_loader.h"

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

using Problems = std::vector<std::string>;

// Keeps a stored text under a key of its own before anything replaces it: never over an
// earlier copy, and only once however many starts meet the same text. Returns the key.
std::string KeepOriginal(platform::PreferenceStore& prefs, const std::string& text) {
  std::string key = UserData::kDamagedKey;
  for (int n = 2; prefs.HasKey(key); ++n) {
    if (prefs.GetString(key) == text) return key;
    key = std::string(UserData::kDamagedKey) + "_" + std::to_string(n);
  }
  prefs.SetString(key, text);
  return key;
}

// Ids of `list` that `known` lacks, for the warning.
template <class Known>
void CollectUnknown(const std::vector<std::string>& list, const char* kind, Known known,
                    Problems& unknown) {
  for (const std::string& id : list)
    if (!known(id)) unknown.push_back(fmt::format("{} \"{}\"", kind, id));
}

// Drops the ids of `list` that `known` lacks and puts the free `starter` first when it is
// missing, naming each change in `problems`.
template <class Known>
void KeepKnownAndFree(std::vector<std::string>& list, const char* starter, const char* kind,
                      Known known, Problems& problems) {
  const auto unknown = std::remove_if(list.begin(), list.end(), [&](const std::string& id) {
    if (known(id)) return false;
    problems.push_back(fmt::format("{} \"{}\" unknown, dropped", kind, id));
    return true;
  });
  list.erase(unknown, list.end());
  if (std::find(list.begin(), list.end(), starter) == list.end()) {
    problems.push_back(fmt::format("free {} \"{}\" added", kind, starter));
    list.insert(list.begin(), starter);
  }
}

// What an engine holds of the player's progress.
struct Loaded {
  std::unique_ptr<UserData> record;
};

}  // namespace

UserData* UserData::Current(platform::Engine& engine) {
  return engine.Extension<Loaded>().record.get();
}

bool UserData::Load(platform::Engine& engine, bool forceReload) {
  std::unique_ptr<UserData>& current = engine.Extension<Loaded>().record;
  if (current && !forceReload) return false;
  platform::PreferenceStore& prefs = engine.prefs();
  auto record = std::make_unique<UserData>();
  Problems problems;
  // The stored text as it was, when there is one: kept aside before any repair replaces it.
  std::optional<std::string> original;
  bool unreadable = false;
  if (const platform::PreferenceStore::Value* stored = prefs.Find(kPreferenceKey)) {
    if (const auto* text = std::get_if<std::string>(stored)) {
      if (!text->empty()) original = *text;
    } else {
      original = platform::PreferenceStore::ValueText(*stored);
      problems.push_back("not a text");
      unreadable = true;
    }
  }
  if (original && !unreadable) {
    UserData read;
    const platform::JsonReadReport report = platform::FromJsonOverwrite(*original, read);
    if (!report.parsed) {
      problems.push_back(report.Describe());
      unreadable = true;
    } else {
      if (!report.complete()) problems.push_back("incomplete: " + report.Describe());
      *record = std::move(read);
    }
  }
  record->Repair(engine, problems);

  if (original) {
    const std::string repaired = platform::ToJson(*record);
    if (repaired != *original) {
      // The original aside and the mended record in one save: a start cut short after it
      // finds the mended record and keeps nothing twice.
      const std::string key = KeepOriginal(prefs, *original);
      prefs.SetString(kPreferenceKey, repaired);
      prefs.Save();
      if (unreadable) {
        platform::Log::Error(
            "stored progress could not be read ({}); kept under \"{}\", starting afresh",
            fmt::join(problems, "; "), key);
      } else {
        // Nothing wrong, only written otherwise (an older form, other spacing).
        if (problems.empty()) problems.push_back("written anew in today's form");
        platform::Log::Warning("stored progress repaired ({}); the original is kept under \"{}\"",
                               fmt::join(problems, "; "), key);
      }
    }
  }
  current = std::move(record);
  return true;
}

void UserData::Repair(platform::Engine& engine, std::vector<std::string>& problems) {
  activeTime = std::chrono::system_clock::now();
  if (unlockedSkinIds.empty()) unlockedSkinIds.push_back(kStarterSkinId);
  if (currentSkinId.empty()) currentSkinId = unlockedSkinIds.front();
  if (unlockedChiselIds.empty())
    unlockedChiselIds.assign(std::begin(kStarterChiselIds), std::end(kStarterChiselIds));
  if (unlockedColorPaletteIds.empty()) unlockedColorPaletteIds.push_back(kStarterPaletteId);
  if (unlockedDecalPackIds.empty()) unlockedDecalPackIds.push_back(kStarterDecalPackId);

  // Numbers the game never writes: a level from 1, no debt, no negative counts.
  const auto atLeast = [&](int32_t& value, int32_t least, const char* name) {
    if (value >= least) return;
    problems.push_back(fmt::format("{} {} below {}", name, value, least));
    value = least;
  };
  atLeast(level, 1, "level");
  atLeast(money, 0, "money");
  atLeast(interstitalImpression, 0, "interstitalImpression");
  atLeast(rewardedImpression, 0, "rewardedImpression");

  // Ids against the content (when the scene carries a catalog). Unknown skin and chisel ids
  // stay in the record, since a later content version may bring them back, and are not used;
  // an unknown current skin gives way to the starter skin, which is always owned. The paint
  // pickers offer only what the palette and pack lists name, so unknown ids are dropped there
  // and the free palette and pack are always owned: the pickers never come up empty.
  const AssetsDataCache* catalog = engine.scene().FindObjectOfType<AssetsDataCache>();
  if (!catalog) return;
  KeepKnownAndFree(
      unlockedColorPaletteIds, kStarterPaletteId, "palette",
      [&](const std::string& id) { return catalog->GetColorPalette(id); }, problems);
  KeepKnownAndFree(
      unlockedDecalPackIds, kStarterDecalPackId, "decal pack",
      [&](const std::string& id) { return catalog->GetDecalPack(id); }, problems);
  Problems unknown;
  CollectUnknown(
      unlockedSkinIds, "skin", [&](const std::string& id) { return catalog->GetTurningSkin(id); },
      unknown);
  CollectUnknown(
      unlockedChiselIds, "chisel",
      [&](const std::string& id) { return catalog->chiselTable.FindChiselInfoWithName(id); },
      unknown);
  if (!unknown.empty())
    platform::Log::Warning("stored progress names what this content lacks: {}; kept, not used",
                           fmt::join(unknown, ", "));
  if (!catalog->GetTurningSkin(currentSkinId)) {
    problems.push_back(fmt::format("current skin \"{}\" unknown", currentSkinId));
    currentSkinId = kStarterSkinId;
    if (std::find(unlockedSkinIds.begin(), unlockedSkinIds.end(), currentSkinId) ==
        unlockedSkinIds.end())
      unlockedSkinIds.push_back(currentSkinId);
  }
}

bool UserData::Save(platform::Engine& engine) {
  const UserData* current = Current(engine);
  if (!current) return false;
  platform::PreferenceStore& prefs = engine.prefs();
  prefs.SetString(kPreferenceKey, platform::ToJson(*current));
  return prefs.Save();
}

void UserData::AddMoney(int32_t amount) {
  money = std::max(SaturatingAdd(money, amount), 0);
}

void UserData::AdvanceLevel() {
  level = std::max(SaturatingAdd(level, 1), 1);
}

void UserData::Unload(platform::Engine& engine) {
  engine.Extension<Loaded>().record.reset();
}

std::optional<std::string> UserData::EncryptData(const std::string&, const std::string&) {
  return std::nullopt;
}

std::optional<std::string> UserData::DecryptData(const std::string&, const std::string&) {
  return std::nullopt;
}

}  // namespace spindle
