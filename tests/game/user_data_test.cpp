#include "game/user_data.h"

#include <gtest/gtest.h>

#include "platform/log/log.h"
#include "support/case_name.h"
#include "support/game_test.h"

namespace {

using platform::Log;
using spindle::UserData;

constexpr const char* kNewRecord =
    R"({"level":1,"money":0,"interstitalImpression":0,"rewardedImpression":0,"rated":false,)"
    R"("currentSkinId":"wood","unlockedSkinIds":["wood"],"unlockedChiselIds":["chisel_sqr",)"
    R"("chisel_rnd"],"unlockedColorPaletteIds":["color_palette_0"],)"
    R"("unlockedDecalPackIds":["decal_pack_0"],"bestAccuracyLevels":[],"bestAccuracy":[]})";

class UserDataTest : public testing_support::GameTest {
 protected:
  std::string Stored() { return engine->prefs().GetString(UserData::kPreferenceKey); }
};

TEST_F(UserDataTest, FirstRunStoresTheRepairedNewRecordOnTheFirstPause) {
  StartGame();
  EXPECT_EQ(Stored(), "");  // nothing is written while playing
  engine->SetPaused(true);
  EXPECT_EQ(Stored(), kNewRecord);
  // And it is on disk, not only in memory.
  platform::PreferenceStore reopened(engine->prefs().path());
  EXPECT_EQ(reopened.GetString(UserData::kPreferenceKey), kNewRecord);
}

TEST_F(UserDataTest, GoingToTheBackgroundAndBackWritesOnceOnTheWayOut) {
  StartGame();
  engine->SetPaused(true);
  progress().money = 55;
  engine->SetPaused(false);
  EXPECT_EQ(Stored(), kNewRecord);
  engine->SetPaused(true);
  EXPECT_NE(Stored().find("\"money\":55"), std::string::npos);
}

TEST_F(UserDataTest, ProgressSurvivesQuittingAndRelaunching) {
  StartGame();
  progress().level = 4;
  progress().money = 120;
  progress().unlockedSkinIds.push_back("walnut");
  Relaunch();
  StartGame();
  EXPECT_EQ(progress().level, 4);
  EXPECT_EQ(progress().money, 120);
  EXPECT_EQ(progress().unlockedSkinIds, (std::vector<std::string>{"wood", "walnut"}));
}

TEST_F(UserDataTest, EmptySkinIdTakesTheFirstUnlockedSkinAndListsStayAsStored) {
  StoreProgress(R"({"level":3,"money":9,"interstitalImpression":1,"rewardedImpression":2,)"
                R"("rated":true,"currentSkinId":"","unlockedSkinIds":["maple","wood"],)"
                R"("unlockedChiselIds":["chisel_rnd"],"unlockedColorPaletteIds":["p1","p2"],)"
                R"("unlockedDecalPackIds":["decal_pack_0"]})");
  ASSERT_TRUE(UserData::Load(false));
  EXPECT_EQ(progress().currentSkinId, "maple");
  EXPECT_EQ(progress().unlockedSkinIds, (std::vector<std::string>{"maple", "wood"}));
  EXPECT_EQ(progress().unlockedChiselIds, (std::vector<std::string>{"chisel_rnd"}));
  EXPECT_EQ(progress().unlockedColorPaletteIds, (std::vector<std::string>{"p1", "p2"}));
  EXPECT_EQ(progress().level, 3);
  EXPECT_TRUE(progress().rated);
}

TEST_F(UserDataTest, LoadOnlyRereadsWhenForced) {
  StoreProgress(R"({"level":2})");
  ASSERT_TRUE(UserData::Load(false));
  progress().money = 7;
  StoreProgress(R"({"level":9})");
  EXPECT_FALSE(UserData::Load(false));
  EXPECT_EQ(progress().level, 2);
  EXPECT_EQ(progress().money, 7);
  EXPECT_TRUE(UserData::Load(true));
  EXPECT_EQ(progress().level, 9);
  EXPECT_EQ(progress().money, 0);
}

TEST_F(UserDataTest, SaveBeforeAnyLoadWritesNothing) {
  UserData::Save();
  EXPECT_FALSE(engine->prefs().HasKey(UserData::kPreferenceKey));
}

struct PartialCase {
  const char* name;
  const char* stored;
  int level, money;
  bool rated;
  std::vector<std::string> chisels;
};

class UserDataPartialTest : public UserDataTest,
                            public ::testing::WithParamInterface<PartialCase> {};

// Whatever is present and well typed is taken; the rest keeps its default and is repaired.
TEST_P(UserDataPartialTest, TakesWhatIsReadableAndRepairsTheRest) {
  const PartialCase& c = GetParam();
  StoreProgress(c.stored);
  Log::ClearRecent();
  ASSERT_TRUE(UserData::Load(false));
  EXPECT_EQ(progress().level, c.level);
  EXPECT_EQ(progress().money, c.money);
  EXPECT_EQ(progress().rated, c.rated);
  EXPECT_EQ(progress().unlockedChiselIds, c.chisels);
  EXPECT_EQ(progress().currentSkinId, "wood");
  EXPECT_TRUE(Log::Contains(Log::Level::Warning, "stored progress is incomplete"));
  EXPECT_FALSE(engine->prefs().HasKey(UserData::kDamagedKey));
}

const std::vector<std::string> kStarterChisels{"chisel_sqr", "chisel_rnd"};

INSTANTIATE_TEST_SUITE_P(
    StoredTexts, UserDataPartialTest,
    ::testing::Values(
        PartialCase{"MissingKeys", R"({"level":6,"money":40})", 6, 40, false, kStarterChisels},
        PartialCase{"WrongTypes",
                    R"({"level":"six","money":40.5,"rated":1,"unlockedChiselIds":["a",3]})", 1, 0,
                    false, kStarterChisels},
        PartialCase{"MixedGoodAndBad",
                    R"({"level":5,"money":"lots","rated":true,"unlockedChiselIds":["x"]})",
                    5,
                    0,
                    true,
                    {"x"}},
        PartialCase{"LevelOutOfRange", R"({"level":99999999999,"money":3})", 1, 3, false,
                    kStarterChisels}),
    testing_support::CaseName());

// A text that is no record at all is kept aside, never silently replaced.
TEST_F(UserDataTest, UnreadableTextIsKeptAsideAndLoggedBeforeDefaultsAreUsed) {
  StoreProgress("{\"level\":7,\"money\":");  // cut short
  Log::ClearRecent();
  StartGame();
  EXPECT_EQ(progress().level, 1);
  EXPECT_TRUE(Log::Contains(Log::Level::Error, "stored progress could not be read"));
  EXPECT_EQ(engine->prefs().GetString(UserData::kDamagedKey), "{\"level\":7,\"money\":");

  // The next damaged text does not overwrite the first one kept.
  Relaunch();
  StoreProgress("[1,2,3]");
  StartGame();
  EXPECT_EQ(engine->prefs().GetString(UserData::kDamagedKey), "{\"level\":7,\"money\":");
  EXPECT_EQ(engine->prefs().GetString(std::string(UserData::kDamagedKey) + "_2"), "[1,2,3]");
}

}  // namespace
