#include "game/user_data.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "evaluation/evaluating_panel.h"
#include "game/serialize_event_handler.h"
#include "platform/json/json_record.h"
#include "platform/log/log.h"
#include "support/case_name.h"
#include "support/game_test.h"

namespace {

using platform::Log;
using spindle::UserData;

// Compared as a whole text, so key order, spacing and defaults all matter. The starter skin,
// chisels, palette and decal pack are already filled in, while both accuracy lists stay empty.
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

// The 55 is set during the pause, after the record went out, so resuming must leave the old text
// in place. Only the second pause writes the new amount.
TEST_F(UserDataTest, GoingToTheBackgroundAndBackWritesOnceOnTheWayOut) {
  StartGame();
  engine->SetPaused(true);
  progress().money = 55;
  engine->SetPaused(false);
  EXPECT_EQ(Stored(), kNewRecord);
  engine->SetPaused(true);
  EXPECT_NE(Stored().find("\"money\":55"), std::string::npos);
}

// The test itself neither pauses nor saves, so the changes reach the second run only if Relaunch
// has them written on the way out.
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

// The current skin becomes "maple" because it stands first in the stored list, although "wood" is
// unlocked as well. A list that is present is not topped up: a lone "chisel_rnd" stays alone.
TEST_F(UserDataTest, EmptySkinIdTakesTheFirstUnlockedSkinAndListsStayAsStored) {
  StoreProgress(R"({"level":3,"money":9,"interstitalImpression":1,"rewardedImpression":2,)"
                R"("rated":true,"currentSkinId":"","unlockedSkinIds":["maple","wood"],)"
                R"("unlockedChiselIds":["chisel_rnd"],"unlockedColorPaletteIds":["p1","p2"],)"
                R"("unlockedDecalPackIds":["decal_pack_0"]})");
  ASSERT_TRUE(UserData::Load(*engine, false));
  EXPECT_EQ(progress().currentSkinId, "maple");
  EXPECT_EQ(progress().unlockedSkinIds, (std::vector<std::string>{"maple", "wood"}));
  EXPECT_EQ(progress().unlockedChiselIds, (std::vector<std::string>{"chisel_rnd"}));
  EXPECT_EQ(progress().unlockedColorPaletteIds, (std::vector<std::string>{"p1", "p2"}));
  EXPECT_EQ(progress().level, 3);
  EXPECT_TRUE(progress().rated);
}

// Load returns true when it has read the store. Once a record is loaded, an unforced call returns
// false and leaves the unsaved money of 7 alone.
TEST_F(UserDataTest, LoadOnlyRereadsWhenForced) {
  StoreProgress(R"({"level":2})");
  ASSERT_TRUE(UserData::Load(*engine, false));
  progress().money = 7;
  StoreProgress(R"({"level":9})");
  EXPECT_FALSE(UserData::Load(*engine, false));
  EXPECT_EQ(progress().level, 2);
  EXPECT_EQ(progress().money, 7);
  EXPECT_TRUE(UserData::Load(*engine, true));
  EXPECT_EQ(progress().level, 9);
  // A forced load replaces the whole record instead of merging: the second text has no money, so
  // the 7 gives way to the default 0.
  EXPECT_EQ(progress().money, 0);
}

TEST_F(UserDataTest, SaveBeforeAnyLoadWritesNothing) {
  UserData::Save(*engine);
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

// Whatever is present and well typed is taken; the rest keeps its default and is repaired,
// the original kept aside.
TEST_P(UserDataPartialTest, TakesWhatIsReadableAndRepairsTheRest) {
  const PartialCase& c = GetParam();
  StoreProgress(c.stored);
  Log::ClearRecent();
  ASSERT_TRUE(UserData::Load(*engine, false));
  EXPECT_EQ(progress().level, c.level);
  EXPECT_EQ(progress().money, c.money);
  EXPECT_EQ(progress().rated, c.rated);
  EXPECT_EQ(progress().unlockedChiselIds, c.chisels);
  EXPECT_EQ(progress().currentSkinId, "wood");
  EXPECT_TRUE(Log::Contains(Log::Level::Warning, "stored progress repaired (incomplete"));
  // The original is kept as it was; the mended record replaces it.
  EXPECT_EQ(engine->prefs().GetString(UserData::kDamagedKey), c.stored);
  // The test has not paused or saved, so Load itself must have written the mended record.
  EXPECT_EQ(Stored(), platform::ToJson(progress()));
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
                    kStarterChisels},
        // Values the JSON parser itself refuses: the rest of the record still stands.
        PartialCase{"NumberBeyondADouble",
                    R"({"level":51,"money":1e999,"rated":true,"unlockedChiselIds":["x"]})", 51, 0,
                    true, {"x"}},
        PartialCase{"TextNotUtf8",
                    "{\"level\":51,\"money\":849,\"currentSkinId\":\"\xff\xfe\","
                    "\"unlockedChiselIds\":[\"x\"]}",
                    51, 849, false, {"x"}}),
    testing_support::CaseName());

// A save that fails tells the player at once, and is tried again until it goes through; the
// player is told that too, and nothing is lost.
TEST_F(UserDataTest, AFailedSaveIsToldAndTriedAgainUntilItGoesThrough) {
  using spindle::SerializeEventHandler;
  StartGame();
  const platform::ToastScreen& toast = engine->services().toastScreen();
  progress().AddMoney(50);
  // A folder where the rollback journal goes: no transaction can be written.
  const std::filesystem::path blocker = engine->prefs().path().string() + "-journal";
  std::filesystem::create_directory(blocker);
  EXPECT_FALSE(UserData::Save(*engine));
  Frames(1);
  EXPECT_TRUE(toast.isShowing());
  EXPECT_EQ(toast.text(), SerializeEventHandler::kNotSavedText);

  Seconds(SerializeEventHandler::kFirstRetrySeconds + 1);  // one more try, in vain
  EXPECT_TRUE(engine->prefs().lastSaveFailed());
  EXPECT_NE(toast.text(), SerializeEventHandler::kSavedAgainText);

  std::filesystem::remove(blocker);
  Seconds(2 * SerializeEventHandler::kFirstRetrySeconds + 1);
  EXPECT_FALSE(engine->prefs().lastSaveFailed());
  EXPECT_TRUE(toast.isShowing());
  EXPECT_EQ(toast.text(), SerializeEventHandler::kSavedAgainText);

  // On the file now, before any save on the way out.
  const platform::PreferenceStore onDisk(engine->prefs().path(),
                                         platform::PreferenceStore::Access::ReadOnly);
  EXPECT_EQ(onDisk.GetString(UserData::kPreferenceKey), Stored());
  EXPECT_NE(Stored().find("\"money\":50"), std::string::npos) << Stored();
}

// A record with nothing wrong but its form (spacing, here) is rewritten, and the log says why.
TEST_F(UserDataTest, ARecordOnlyWrittenOtherwiseIsRewrittenWithItsReason) {
  std::string spaced = kNewRecord;
  spaced.insert(1, " ");
  StoreProgress(spaced);
  Log::ClearRecent();
  ASSERT_TRUE(UserData::Load(*engine, false));
  EXPECT_TRUE(Log::Contains(Log::Level::Warning,
                            "stored progress repaired (written anew in today's form)"));
}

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
  // Well-formed JSON this time, but an array and so no record. Its copy goes under the damaged key
  // with "_2" added.
  StoreProgress("[1,2,3]");
  StartGame();
  EXPECT_EQ(engine->prefs().GetString(UserData::kDamagedKey), "{\"level\":7,\"money\":");
  EXPECT_EQ(engine->prefs().GetString(std::string(UserData::kDamagedKey) + "_2"), "[1,2,3]");
}

// A stored record in the compact form the game writes, with the given raw JSON values.
std::string Record(const std::string& level, const std::string& money,
                   const std::string& skin = R"("wood")",
                   const std::string& skins = R"(["wood"])") {
  // What the repair would otherwise fill in is set here, so only the values the caller passes can
  // make the record a damaged one.
  UserData record;
  record.rated = true;
  record.currentSkinId = "wood";
  record.unlockedSkinIds = {"wood"};
  record.unlockedChiselIds = {"chisel_sqr", "chisel_rnd"};
  record.unlockedColorPaletteIds = {"color_palette_0"};
  record.unlockedDecalPackIds = {"decal_pack_0"};
  std::string text = platform::ToJson(record);
  // The searched text must occur exactly as ToJson writes it, without spaces and with the defaults
  // level 1 and money 0. Otherwise find returns npos and std::string::replace throws
  // std::out_of_range.
  const auto replace = [&text](const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
  };
  replace(R"("level":1)", R"("level":)" + level);
  replace(R"("money":0)", R"("money":)" + money);
  replace(R"("currentSkinId":"wood")", R"("currentSkinId":)" + skin);
  replace(R"("unlockedSkinIds":["wood"])", R"("unlockedSkinIds":)" + skins);
  return text;
}

// The kind picks how StoreCase plants the damage: as the record's text, as an integer under the
// record's key, or as an extra row with a NULL key beside a sound record. A null logged means that
// no message is checked.
struct DamagedCase {
  const char* name;
  enum Kind { Text, NumberRow, KeylessRow } kind;
  std::string stored;  // the record's text, or the number stored in its place (NumberRow)
  int level, money;
  bool keptAside;      // the original is kept under user_data_damaged
  const char* logged;  // what the log says of it
};

class DamagedRecordTest : public UserDataTest, public ::testing::WithParamInterface<DamagedCase> {
 protected:
  // Stores the case as an earlier run, another program or a damaged disk left it.
  void StoreCase(const DamagedCase& c) {
    if (c.kind == DamagedCase::NumberRow) {
      engine->prefs().SetInt(UserData::kPreferenceKey, std::stoi(c.stored));
      engine->prefs().Save();
      return;
    }
    StoreProgress(c.stored);
    if (c.kind != DamagedCase::KeylessRow) return;
    // The row goes into the file through SQLite directly, behind the back of the open store, which
    // is why the engine is started again afterwards.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(engine->prefs().path().c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, "INSERT INTO prefs (key, type, value) VALUES (NULL, 2, 'x')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    StartEngine();  // the store reads the file again
  }
};

// Each damaged record is loaded, mended and played; its original is kept once, however many
// starts meet it.
TEST_P(DamagedRecordTest, IsRepairedKeptOnceAndPlayed) {
  const DamagedCase& c = GetParam();
  // Cleared before StoreCase, since the row without a key is reported when the store opens, and
  // that happens inside StoreCase.
  Log::ClearRecent();
  StoreCase(c);
  // Taken before StartGame, which replaces a damaged record with the mended one. For a number the
  // case's own "7" is used, as the copy kept aside is expected to be that text.
  const std::string original = c.kind == DamagedCase::NumberRow
                                   ? c.stored
                                   : engine->prefs().GetString(UserData::kPreferenceKey);
  // What the log says of it, as the store opens or as the record loads.
  const auto said = [&c] {
    return c.logged && (Log::Contains(Log::Level::Warning, c.logged) ||
                        Log::Contains(Log::Level::Error, c.logged));
  };
  bool saidSo = said();
  StartGame();
  EXPECT_EQ(spindle::GamePlayController::state(*engine), spindle::GamePlayController::State::Turn);
  EXPECT_EQ(progress().level, c.level);
  EXPECT_EQ(progress().money, c.money);
  // In the UnknownSkin case "ghost" is in the unlocked list too, so being listed is not enough to
  // keep a skin.
  EXPECT_EQ(progress().currentSkinId, "wood");
  saidSo = saidSo || said();
  if (c.logged) {
    EXPECT_TRUE(saidSo) << c.logged;
  }
  EXPECT_EQ(engine->prefs().HasKey(UserData::kDamagedKey), c.keptAside);
  if (c.keptAside) {
    EXPECT_EQ(engine->prefs().GetString(UserData::kDamagedKey), original);
  }

  // The second start must find the mended record and nothing to repair. A copy under "_2" would
  // mean that the damage was met again.
  Relaunch();
  Log::ClearRecent();
  StartGame();
  EXPECT_EQ(progress().level, c.level);
  EXPECT_EQ(progress().money, c.money);
  EXPECT_FALSE(engine->prefs().HasKey(std::string(UserData::kDamagedKey) + "_2"));
  EXPECT_FALSE(Log::Contains(Log::Level::Warning, "stored progress repaired"));
  EXPECT_FALSE(Log::Contains(Log::Level::Error, "stored progress could not be read"));
}

// Level -7 becomes 1 and money -5 becomes 0. 1e308 is a valid JSON number but no int, so it counts
// as a wrong type and gives 0. 2147483647 is the largest 32-bit int and passes untouched, with no
// copy kept. The row without a key is skipped and leaves the real record whole, so there is no
// copy either.
INSTANTIATE_TEST_SUITE_P(
    Records, DamagedRecordTest,
    ::testing::Values(DamagedCase{"UnknownSkin", DamagedCase::Text,
                                  Record("3", "10", R"("ghost")", R"(["wood","ghost"])"), 3, 10,
                                  true, R"(skin "ghost")"},
                      DamagedCase{"LevelBelowOne", DamagedCase::Text, Record("-7", "10"), 1, 10,
                                  true, "level -7 below 1"},
                      DamagedCase{"NegativeMoney", DamagedCase::Text, Record("2", "-5"), 2, 0, true,
                                  "money -5 below 0"},
                      DamagedCase{"MoneyAtTheLimit", DamagedCase::Text, Record("2", "2147483647"),
                                  2, 2147483647, false, nullptr},
                      DamagedCase{"LevelNotANumber", DamagedCase::Text, Record(R"("abc")", "10"), 1,
                                  10, true, "wrong type for level"},
                      DamagedCase{"MoneyBeyondAnInteger", DamagedCase::Text, Record("2", "1e308"),
                                  2, 0, true, "wrong type for money"},
                      DamagedCase{"NotAText", DamagedCase::NumberRow, "7", 1, 0, true,
                                  "not a text"},
                      DamagedCase{"RowWithoutAKey", DamagedCase::KeylessRow, Record("4", "30"), 4,
                                  30, false, "without a key skipped"}),
    testing_support::CaseName());

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A store of three pages (header and schema, the table, the key index) whose table page is
// damaged in the stored record's row header: its key reads as missing and its type column
// swallows the key's bytes, while the record's text is whole and the index still names it.
// The record is recovered, and no later start goes back to an earlier level.
TEST_F(UserDataTest, ARecordInADamagedPageIsRecoveredAndTheLevelNeverGoesBack) {
  StoreProgress(Record("51", "849"));
  const std::filesystem::path path = engine->prefs().path();
  engine.reset();
  ASSERT_EQ(std::filesystem::file_size(path), 3 * 4096);
  std::string bytes = ReadBytes(path);
  const size_t key = bytes.find(std::string("user_data\x02{", 11), 4096);
  ASSERT_LT(key, 2 * 4096u);
  // The row header: its size, then the key's (text of 9) and the type's (one-byte int).
  ASSERT_EQ(bytes.substr(key - 5, 3), "\x05\x1f\x01");
  bytes[key - 4] = '\x00';  // the key: null
  bytes[key - 3] = '\x21';  // the type: a text of 10, the key's bytes and the type's
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;

  Log::ClearRecent();
  StartEngine();
  for (int start = 0; start < 4; ++start) {
    StartGame();
    ASSERT_EQ(progress().level, 51 + start) << "start " << start;
    EXPECT_EQ(progress().money, 849);
    progress().AdvanceLevel();
    Relaunch();
  }
  EXPECT_TRUE(Log::Contains(Log::Level::Error, "damaged"));
  EXPECT_TRUE(std::filesystem::exists(path.string() + ".damaged-1"));
  EXPECT_FALSE(std::filesystem::exists(path.string() + ".damaged-2"));
  EXPECT_FALSE(engine->prefs().HasKey(UserData::kDamagedKey));
}

// Ids the content lacks are dropped from the palette and decal pack lists, and the free ones
// are always owned: the pickers always have a colour and a decal to offer.
TEST_F(UserDataTest, UnknownPaletteAndPackIdsAreDroppedAndTheFreeOnesOwned) {
  UserData stored;
  stored.unlockedColorPaletteIds = {"ghost_palette", "gone_palette"};
  stored.unlockedDecalPackIds = {"ghost_pack"};
  const std::string original = platform::ToJson(stored);
  StoreProgress(original);
  StartGame();
  EXPECT_EQ(progress().unlockedColorPaletteIds, std::vector<std::string>{"color_palette_0"});
  EXPECT_EQ(progress().unlockedDecalPackIds, std::vector<std::string>{"decal_pack_0"});
  game.colorPicker->Initialize();
  EXPECT_GT(game.colorPicker->colorCount(), 0);
  EXPECT_EQ(engine->prefs().GetString(UserData::kDamagedKey), original);

  // A known palette bought later keeps its place after the free one.
  Relaunch();
  stored.unlockedColorPaletteIds = {"color_palette_1", "ghost_palette"};
  StoreProgress(platform::ToJson(stored));
  StartGame();
  EXPECT_EQ(progress().unlockedColorPaletteIds,
            (std::vector<std::string>{"color_palette_0", "color_palette_1"}));
}

// At the integer limits a result neither wraps the money nor the level, nor anything that
// counts from the level (the pattern, the background).
TEST_F(UserDataTest, ResultsAtTheIntegerLimitsSaturate) {
  // Both values start at the largest int, where adding even 1 would overflow, which is undefined
  // for signed integers.
  StoreProgress(Record("2147483647", "2147483647"));
  StartGame();
  auto* panel = game.evaluation->evaluatingPanel.get();
  panel->RecordResult(100);
  EXPECT_EQ(progress().money, 2147483647);
  EXPECT_EQ(progress().level, 2147483647);
  // Credits the largest amount on top of a full balance; a sum wrapped to 32 bits would come out
  // as -2.
  panel->Credit(2147483647, true);
  game.flow->PlayLevel();
  EXPECT_EQ(progress().money, 2147483647);
  EXPECT_EQ(Stored(), platform::ToJson(progress()));
}

}  // namespace
