#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "shop/catalog_records.h"
#include "shop/data_tables.h"

namespace spindle {

// Everything the content file "catalog.json" describes.
struct Catalog {
  std::vector<TurningSkin> turningSkins;
  std::vector<ColorPalette> colorPalettes;
  std::vector<DecalPack> decalPacks;
  ChiselTable chisels;
  ColorTable colors;
  DecalTable decals;
};

// The starting content every catalog must hold.
inline constexpr const char* kStarterSkinId = "wood";
inline constexpr const char* kStarterChiselIds[] = {"chisel_sqr", "chisel_rnd"};
inline constexpr const char* kStarterPaletteId = "color_palette_0";
inline constexpr const char* kStarterDecalPackId = "decal_pack_0";

// Reads "catalog.json" of `assetsDir` and the images it names. On any fault (a missing or
// unreadable file, invalid JSON, a missing field or starter id) returns null and puts into
// `error` one line naming the file and what is wrong.
std::optional<Catalog> LoadCatalog(const std::filesystem::path& assetsDir, std::string& error);

}  // namespace spindle
