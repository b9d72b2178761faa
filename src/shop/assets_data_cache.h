#pragma once

#include <string>
#include <vector>

#include "game/singleton_component.h"
#include "shop/catalog_records.h"
#include "shop/data_tables.h"

namespace spindle {

// The catalog of what the player can own, by id and by position. Filled when the scene is
// built; read-only afterwards.
class AssetsDataCache : public SingletonComponent<AssetsDataCache> {
 public:
  std::vector<TurningSkin> turningSkins;
  std::vector<ColorPalette> colorPalettes;  // position 0 is the starter palette
  std::vector<DecalPack> decalPacks;        // position 0 is the starter pack
  // The chisels the content holds: their names are the chisel ids of the progress record.
  ChiselTable chiselTable;

  // The first record with exactly this id (case-sensitive), or null.
  const TurningSkin* GetTurningSkin(const std::string& id) const;
  const ColorPalette* GetColorPalette(const std::string& id) const;
  const DecalPack* GetDecalPack(const std::string& id) const;
  // The record at `index`, or null outside the array.
  const TurningSkin* GetTurningSkin(int index) const;
  const ColorPalette* GetColorPalette(int index) const;
  const DecalPack* GetDecalPack(int index) const;
};

}  // namespace spindle
