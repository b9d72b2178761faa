/*
 * Answers catalog lookups by id or by position through two templates shared by the three record
 * lists. The results point into those vectors, so they stay valid only while the vectors are left
 * unchanged.
 */
#include "shop/assets_data_cache.h"

namespace spindle {
namespace {

template <class Record>
const Record* ById(const std::vector<Record>& records, const std::string& id) {
  // A linear scan in catalog order, with no index to keep in step with the vector.
  for (const Record& r : records)
    if (r.id == id) return &r;
  return nullptr;
}

template <class Record>
const Record* ByIndex(const std::vector<Record>& records, int index) {
  // With three records, 0 to 2 pass, while -1 and 3 give null.
  if (index < 0 || static_cast<size_t>(index) >= records.size()) return nullptr;
  return &records[static_cast<size_t>(index)];
}

}  // namespace

const TurningSkin* AssetsDataCache::GetTurningSkin(const std::string& id) const {
  return ById(turningSkins, id);
}
const ColorPalette* AssetsDataCache::GetColorPalette(const std::string& id) const {
  return ById(colorPalettes, id);
}
const DecalPack* AssetsDataCache::GetDecalPack(const std::string& id) const {
  return ById(decalPacks, id);
}
const TurningSkin* AssetsDataCache::GetTurningSkin(int index) const {
  return ByIndex(turningSkins, index);
}
const ColorPalette* AssetsDataCache::GetColorPalette(int index) const {
  return ByIndex(colorPalettes, index);
}
const DecalPack* AssetsDataCache::GetDecalPack(int index) const {
  return ByIndex(decalPacks, index);
}

}  // namespace spindle
