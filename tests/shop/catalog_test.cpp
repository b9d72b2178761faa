/*
 * Checks how shop items are looked up in the cache and how the catalogue file is loaded, both
 * intact and broken. The cache tests fill the lists by hand and compare addresses, which shows
 * which entry was found and not merely that an equal one was. The loader tests read the game's own
 * assets as they are, then a copy in a temporary folder with one fault per case. For a faulty copy
 * the loader must return nothing and leave a one-line reason in the error string.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "scenes/game_content.h"
#include "shop/assets_data_cache.h"
#include "shop/catalog_loader.h"
#include "support/case_name.h"
#include "support/engine_test.h"
#include "support/temp_dir.h"

namespace {

using spindle::AssetsDataCache;

class AssetsDataCacheTest : public testing_support::EngineTest {
 protected:
  AssetsDataCacheTest() {
    cache = AssetsDataCache::Instance(*engine);
    // "wood" stands at positions 0 and 2, so a lookup by id and a lookup by position give
    // different entries for it.
    for (const char* id : {"wood", "maple", "wood"}) cache->turningSkins.push_back({id, id, {}, {}, {}});
    cache->colorPalettes = {{"color_palette_0", "A", {}}, {"color_palette_1", "B", {}}};
    cache->decalPacks = {{"decal_pack_0", "A", {}}};
  }
  AssetsDataCache* cache = nullptr;
};

TEST_F(AssetsDataCacheTest, LooksUpByExactIdAndByPosition) {
  // The first of two equal ids wins; ids are case-sensitive.
  EXPECT_EQ(cache->GetTurningSkin("wood"), &cache->turningSkins[0]);
  EXPECT_EQ(cache->GetTurningSkin("Wood"), nullptr);
  EXPECT_EQ(cache->GetTurningSkin("oak"), nullptr);
  EXPECT_EQ(cache->GetColorPalette("color_palette_1"), &cache->colorPalettes[1]);
  EXPECT_EQ(cache->GetDecalPack("decal_pack_9"), nullptr);
  // The pointers lead into the list and hold only while it does not grow. With three skins,
  // positions -1 and 3 lie just outside and give null. Position 2 gives the second "wood", which a
  // lookup by id does not reach.
  const std::vector<std::pair<int, const spindle::TurningSkin*>> byIndex{
      {-1, nullptr}, {0, &cache->turningSkins[0]}, {2, &cache->turningSkins[2]}, {3, nullptr}};
  for (auto [index, expected] : byIndex) EXPECT_EQ(cache->GetTurningSkin(index), expected) << index;
  // Two palettes are held, so position 2 is one past the end.
  EXPECT_EQ(cache->GetColorPalette(2), nullptr);
  EXPECT_EQ(cache->GetDecalPack(0), &cache->decalPacks[0]);
}

TEST(CatalogTest, TheGameContentHoldsTheStarterItemsAndTheirImages) {
  std::string error;
  auto catalog = spindle::LoadCatalog(spindle::DefaultAssetsDir(), error);
  // Ends the test with the loader's own reason, since the catalogue is dereferenced from here on.
  ASSERT_TRUE(catalog) << error;
  // A lower bound lets skins be added without a change here, whereas the first palette and the
  // first pack are fixed by their ids.
  EXPECT_GE(catalog->turningSkins.size(), 4u);
  EXPECT_EQ(catalog->colorPalettes.front().id, "color_palette_0");
  EXPECT_EQ(catalog->decalPacks.front().id, "decal_pack_0");
  ASSERT_NE(catalog->chisels.FindChiselInfoWithName("chisel_sqr"), nullptr);
  ASSERT_NE(catalog->chisels.FindChiselInfoWithName("chisel_rnd"), nullptr);
  EXPECT_EQ(catalog->chisels.FindChiselInfoWithName("chisel_big"), nullptr);
  EXPECT_EQ(catalog->colors.GetColorInfo(0).name, "red");
  for (const spindle::TurningSkin& skin : catalog->turningSkins) {
    // Both materials have to be there before the next lines call through targetMaterial.
    ASSERT_TRUE(skin.targetMaterial && skin.peelMaterial) << skin.id;
    EXPECT_EQ(skin.targetMaterial->shader(), "Spindle/Wood");
    EXPECT_TRUE(skin.targetMaterial->HasTexture("_MainTex")) << skin.id;
  }
  for (const spindle::DecalPack& pack : catalog->decalPacks)
    for (const auto& sprite : pack.sprites) EXPECT_TRUE(sprite && sprite->texture) << pack.id;
}

struct BadCatalogCase {
  const char* name;
  // The text must occur in the catalogue exactly as written, spaces included, and only its first
  // occurrence is replaced.
  std::string from, to;  // replaced in the game's own catalog.json; empty `from`: whole file
  const char* expected;  // in the error line
};

class BadCatalogTest : public ::testing::TestWithParam<BadCatalogCase> {};

TEST_P(BadCatalogTest, StopsWithOneLineNamingTheFileAndTheFault) {
  const BadCatalogCase& c = GetParam();
  testing_support::TempDir dir;
  const std::filesystem::path source = spindle::DefaultAssetsDir();
  // The images go along so that a case fails for its own edit and not for a missing texture.
  // Called without options, copy takes the files directly in the folder and does not descend
  // further.
  std::filesystem::copy(source / "textures", dir.path() / "textures");
  std::stringstream text;
  // The temporary stream lives until the end of this statement, long enough for its buffer to be
  // read out.
  text << std::ifstream(source / "catalog.json").rdbuf();
  std::string json = text.str();
  if (c.from.empty()) {
    json = c.to;
  } else {
    const size_t at = json.find(c.from);
    // A case whose text is no longer in the catalogue fails here, instead of going on with a file
    // that was never changed.
    ASSERT_NE(at, std::string::npos) << c.from;
    json.replace(at, c.from.size(), c.to);
  }
  // MissingFile is picked out by its name: its empty from and to would otherwise write an empty
  // catalogue, which is a different fault.
  if (std::string(c.name) != "MissingFile") std::ofstream(dir.path() / "catalog.json") << json;

  std::string error;
  EXPECT_FALSE(spindle::LoadCatalog(dir.path(), error));
  EXPECT_NE(error.find("catalog.json"), std::string::npos) << error;
  EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

// The edits from NoStarterSkin on keep the JSON well formed, so the parser lets them through and a
// later check has to object. MissingImage changes the name in the catalogue, not the file, so it
// asks for an image the copied folder lacks.
INSTANTIATE_TEST_SUITE_P(
    Faults, BadCatalogTest,
    ::testing::Values(
        BadCatalogCase{"MissingFile", "", "", "cannot be opened"},
        BadCatalogCase{"NotJson", "", "{\"skins\": [", "parse error"},
        BadCatalogCase{"NoStarterSkin", "{\"id\": \"wood\"", "{\"id\": \"pine\"", "\"wood\""},
        BadCatalogCase{"NoRoundChisel", "\"chisel_rnd\"", "\"chisel_big\"", "\"chisel_rnd\""},
        BadCatalogCase{"StarterPaletteNotFirst", "\"color_palette_0\"", "\"color_palette_7\"",
                       "\"color_palette_0\""},
        BadCatalogCase{"MissingImage", "textures/skin_maple.png", "textures/skin_pine.png",
                       "skin_pine.png cannot be read"},
        BadCatalogCase{"BadColour", "\"#f39c12\"", "\"orange\"", "not a colour"},
        BadCatalogCase{"UnknownDecal", "\"moon\", \"star\"", "\"sun\", \"star\"",
                       "no decal named \"sun\""}),
    testing_support::CaseName());

}  // namespace
