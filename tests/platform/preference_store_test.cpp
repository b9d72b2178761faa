#include "platform/prefs/preference_store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <ostream>
#include <random>
#include <string>

#include <sqlite3.h>

#include "platform/log/log.h"
#include "support/case_name.h"
#include "support/temp_dir.h"

namespace {

using platform::Log;
using platform::PreferenceStore;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

class PreferenceStoreTest : public ::testing::Test {
 protected:
  PreferenceStoreTest() { Log::ClearRecent(); }

  std::unique_ptr<PreferenceStore> Open() { return std::make_unique<PreferenceStore>(path); }

  testing_support::TempDir dir;
  std::filesystem::path path = dir.path() / "saves" / "prefs.sqlite";  // folder made on open
};

TEST_F(PreferenceStoreTest, MissingKeyOrOtherTypeGivesTheFallback) {
  auto store = Open();
  store->SetInt("coins", 120);
  store->SetFloat("volume", 0.25f);
  store->SetString("name", "walnut");

  EXPECT_EQ(store->GetInt("coins"), 120);
  EXPECT_EQ(store->GetFloat("volume"), 0.25f);
  EXPECT_EQ(store->GetString("name"), "walnut");

  EXPECT_EQ(store->GetInt("missing", -7), -7);
  EXPECT_EQ(store->GetFloat("missing", 1.5f), 1.5f);
  EXPECT_EQ(store->GetString("missing", "none"), "none");
  // No conversion between types: a float is not an int, nor an int a float or a text.
  EXPECT_EQ(store->GetInt("volume", -1), -1);
  EXPECT_EQ(store->GetInt("name", -1), -1);
  EXPECT_EQ(store->GetFloat("coins", -1), -1);
  EXPECT_EQ(store->GetFloat("name", -1), -1);
  EXPECT_EQ(store->GetString("coins", "x"), "x");
  EXPECT_EQ(store->GetString("volume", "x"), "x");

  EXPECT_TRUE(store->HasKey("coins"));
  EXPECT_FALSE(store->HasKey("missing"));
}

TEST_F(PreferenceStoreTest, SavedValuesSurviveReopeningExactly) {
  const std::string big(200'000, 'q');
  const std::string withNul("a\0b", 3);
  {
    auto store = Open();
    store->SetInt("min", INT_MIN);
    store->SetInt("max", INT_MAX);
    store->SetFloat("tenth", 0.1f);
    store->SetFloat("tiny", 1e-40f);  // subnormal
    store->SetFloat("negative", -12345.678f);
    store->SetString("empty", "");
    store->SetString("unicode", "\xc3\xa9t\xc3\xa9 \xe2\x98\x83");
    store->SetString("nul", withNul);
    store->SetString("big", big);
    store->SetString("it's a \"key\"", "quoted");
    store->SetInt("retyped", 3);
    ASSERT_TRUE(store->Save());
    store->SetString("retyped", "now text");
    ASSERT_TRUE(store->Save());
    EXPECT_FALSE(store->hasUnsavedChanges());
  }
  auto store = Open();
  EXPECT_EQ(store->GetInt("min"), INT_MIN);
  EXPECT_EQ(store->GetInt("max"), INT_MAX);
  EXPECT_EQ(store->GetFloat("tenth"), 0.1f);
  EXPECT_EQ(store->GetFloat("tiny"), 1e-40f);
  EXPECT_EQ(store->GetFloat("negative"), -12345.678f);
  EXPECT_TRUE(store->HasKey("empty"));
  EXPECT_EQ(store->GetString("empty", "fallback"), "");
  EXPECT_EQ(store->GetString("unicode"), "\xc3\xa9t\xc3\xa9 \xe2\x98\x83");
  EXPECT_EQ(store->GetString("nul"), withNul);
  EXPECT_EQ(store->GetString("big"), big);
  EXPECT_EQ(store->GetString("it's a \"key\""), "quoted");
  EXPECT_EQ(store->GetString("retyped"), "now text");
  EXPECT_EQ(store->GetInt("retyped", -1), -1);
  EXPECT_FALSE(store->hasUnsavedChanges());
}

TEST_F(PreferenceStoreTest, UnsavedChangesAreNotOnDisk) {
  auto store = Open();
  store->SetInt("level", 1);
  store->SetInt("kept", 5);
  ASSERT_TRUE(store->Save());

  store->SetInt("level", 2);
  store->SetInt("new", 3);
  store->DeleteKey("kept");
  EXPECT_TRUE(store->hasUnsavedChanges());
  // Another reader of the same file, and a later run after a quit without saving, see only
  // what was saved.
  EXPECT_THAT(Open()->Dump(), ElementsAre(Pair("kept", "5"), Pair("level", "1")));
  store.reset();
  EXPECT_THAT(Open()->Dump(), ElementsAre(Pair("kept", "5"), Pair("level", "1")));
}

TEST_F(PreferenceStoreTest, DeletionsReachTheDiskOnSave) {
  {
    auto store = Open();
    store->SetInt("a", 1);
    store->SetInt("b", 2);
    store->SetString("c", "three");
    ASSERT_TRUE(store->Save());
    store->DeleteKey("a");
    store->DeleteKey("never there");
    EXPECT_FALSE(store->HasKey("a"));
    ASSERT_TRUE(store->Save());
  }
  {
    auto store = Open();
    EXPECT_THAT(store->Dump(), ElementsAre(Pair("b", "2"), Pair("c", "three")));
    store->DeleteAll();
    EXPECT_THAT(store->Dump(), IsEmpty());
    EXPECT_TRUE(store->hasUnsavedChanges());
  }
  // DeleteAll without a save changed nothing on disk.
  auto store = Open();
  EXPECT_THAT(store->Dump(), ElementsAre(Pair("b", "2"), Pair("c", "three")));
  // Keys set after DeleteAll are the only ones saved, including one that existed before.
  store->DeleteAll();
  store->SetInt("c", 33);
  store->SetInt("d", 4);
  ASSERT_TRUE(store->Save());
  EXPECT_THAT(Open()->Dump(), ElementsAre(Pair("c", "33"), Pair("d", "4")));
}

// A save that cannot be written keeps its changes for the next one: nothing is lost.
TEST_F(PreferenceStoreTest, FailedSaveKeepsTheChangesPending) {
  auto store = Open();
  store->SetInt("a", 1);
  ASSERT_TRUE(store->Save());
  store->SetInt("a", 2);
  store->DeleteAll();
  store->SetInt("b", 3);
  // A folder where the rollback journal goes: the transaction cannot start writing.
  const std::filesystem::path blocker = path.string() + "-journal";
  std::filesystem::create_directory(blocker);
  Log::ClearRecent();
  EXPECT_FALSE(store->Save());
  EXPECT_TRUE(store->lastSaveFailed());
  // One line says why: no second one about the rollback.
  int errors = 0;
  for (const Log::Entry& e : Log::Recent()) errors += e.level == Log::Level::Error ? 1 : 0;
  EXPECT_EQ(errors, 1);
  EXPECT_TRUE(Log::Contains(Log::Level::Error, path.string()));
  EXPECT_TRUE(store->hasUnsavedChanges());
  std::filesystem::remove(blocker);
  EXPECT_THAT(Open()->Dump(), ElementsAre(Pair("a", "1")));

  ASSERT_TRUE(store->Save());
  EXPECT_FALSE(store->lastSaveFailed());
  EXPECT_THAT(Open()->Dump(), ElementsAre(Pair("b", "3")));
}

struct DamageCase {
  const char* name;
  // Damages the store file at `path` (which holds a few saved keys).
  std::function<void(const std::filesystem::path& path)> damage;
};
void PrintTo(const DamageCase& c, std::ostream* os) {
  *os << c.name;
}

class PreferenceStoreDamageTest : public PreferenceStoreTest,
                                  public ::testing::WithParamInterface<DamageCase> {};

TEST_P(PreferenceStoreDamageTest, DamagedFileIsKeptAsideAndTheStoreStartsEmpty) {
  {
    auto store = Open();
    for (int i = 0; i < 200; ++i)
      store->SetString("key" + std::to_string(i), std::string(500, 'x'));
    ASSERT_TRUE(store->Save());
  }
  GetParam().damage(path);
  const std::string damaged = ReadFile(path);

  auto store = Open();
  const std::filesystem::path aside = path.string() + ".damaged-1";
  EXPECT_TRUE(std::filesystem::exists(aside));
  EXPECT_EQ(ReadFile(aside), damaged);  // kept as it was, for the player's sake
  EXPECT_TRUE(Log::Contains(Log::Level::Error, "prefs.sqlite.damaged-1"));
  EXPECT_THAT(store->Dump(), IsEmpty());

  // The fresh store works.
  store->SetInt("coins", 9);
  ASSERT_TRUE(store->Save());
  store.reset();
  EXPECT_THAT(Open()->Dump(), ElementsAre(Pair("coins", "9")));

  // A second damaged file does not overwrite the first one kept aside.
  GetParam().damage(path);
  Log::ClearRecent();
  EXPECT_THAT(Open()->Dump(), IsEmpty());
  EXPECT_TRUE(std::filesystem::exists(path.string() + ".damaged-2"));
  EXPECT_TRUE(Log::Contains(Log::Level::Error, "prefs.sqlite.damaged-2"));
  EXPECT_EQ(ReadFile(aside), damaged);
}

// Overwrites `count` bytes from `offset` with pseudo-random ones.
void Scramble(const std::filesystem::path& path, size_t offset, size_t count) {
  std::string bytes = ReadFile(path);
  if (bytes.size() < offset + count) bytes.resize(offset + count);
  std::mt19937 random(7);
  for (size_t i = offset; i < offset + count; ++i) bytes[i] = static_cast<char>(random());
  WriteFile(path, bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Damage, PreferenceStoreDamageTest,
    ::testing::Values(
        DamageCase{"Text", [](const auto& p) { WriteFile(p, "coins=12\nlevel=3\n"); }},
        DamageCase{"RandomBytes", [](const auto& p) { Scramble(p, 0, 16384); }},
        // The header is intact but the pages behind it are not.
        DamageCase{"ScrambledPages", [](const auto& p) { Scramble(p, 4096, 8192); }},
        DamageCase{"ScrambledSchema", [](const auto& p) { Scramble(p, 100, 3996); }},
        DamageCase{"Truncated", [](const auto& p) { std::filesystem::resize_file(p, 1000); }}),
    testing_support::CaseName());

struct NotAStoreCase {
  const char* name;
  // Puts something that is no store at `path`.
  std::function<void(const std::filesystem::path& path)> place;
  const char* recovered;  // the value of "level" read from it, or null
};
void PrintTo(const NotAStoreCase& c, std::ostream* os) {
  *os << c.name;
}

class PreferenceStoreNotAStoreTest : public PreferenceStoreTest,
                                     public ::testing::WithParamInterface<NotAStoreCase> {};

// What cannot be a store is moved aside once, and a new store saves from the first start on.
TEST_P(PreferenceStoreNotAStoreTest, IsMovedAsideOnceAndANewStoreSaves) {
  std::filesystem::create_directories(path.parent_path());
  GetParam().place(path);
  {
    auto store = Open();
    EXPECT_TRUE(Log::Contains(Log::Level::Error, "prefs.sqlite.damaged-1"));
    if (GetParam().recovered) {
      EXPECT_EQ(PreferenceStore::ValueText(*store->Find("level")), GetParam().recovered);
    } else {
      EXPECT_THAT(store->Dump(), IsEmpty());
    }
    store->SetInt("coins", 9);
    EXPECT_TRUE(store->Save());
  }
  Log::ClearRecent();
  EXPECT_EQ(Open()->GetInt("coins"), 9);
  EXPECT_FALSE(Log::Contains(Log::Level::Error, path.string()));
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(path.string() + ".damaged-1")));
  EXPECT_FALSE(std::filesystem::exists(path.string() + ".damaged-2"));
}

void ExecOn(const std::filesystem::path& path, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

INSTANTIATE_TEST_SUITE_P(
    Places, PreferenceStoreNotAStoreTest,
    ::testing::Values(
        NotAStoreCase{"TableWithOtherColumns",
                      [](const auto& p) {
                        ExecOn(p,
                               "CREATE TABLE prefs (key TEXT, value, extra NOT NULL);"
                               "INSERT INTO prefs VALUES ('level', 7, 'x')");
                      },
                      "7"},
        NotAStoreCase{"Folder", [](const auto& p) { std::filesystem::create_directory(p); },
                      nullptr},
        NotAStoreCase{"LinkToNothing",
                      [](const auto& p) {
                        std::filesystem::create_symlink(p.parent_path() / "gone" / "prefs", p);
                      },
                      nullptr}),
    testing_support::CaseName());

struct PageDamageCase {
  const char* name;
  // The bytes looked for in the store's page `page` (counted from 1), and what replaces them.
  int page;
  std::string from, to;
  std::vector<std::pair<std::string, std::string>> recovered;
};
void PrintTo(const PageDamageCase& c, std::ostream* os) {
  *os << c.name;
}

class PreferenceStorePageDamageTest : public PreferenceStoreTest,
                                      public ::testing::WithParamInterface<PageDamageCase> {};

// A store whose pages are readable but fail the integrity check is moved aside once, with
// what is still there recovered into a new one: nothing is saved on top of the damage.
TEST_P(PreferenceStorePageDamageTest, RecoversWhatIsLeftIntoANewStore) {
  const PageDamageCase& c = GetParam();
  {
    auto store = Open();
    store->SetInt("coins", 120);
    store->SetFloat("volume", 0.25f);
    store->SetString("name", "walnut");
    ASSERT_TRUE(store->Save());
  }
  ASSERT_EQ(std::filesystem::file_size(path), 3 * 4096);  // schema, table, key index
  std::string bytes = ReadFile(path);
  const size_t at = bytes.find(c.from, (c.page - 1) * 4096);
  ASSERT_LT(at, c.page * 4096u);
  bytes.replace(at, c.to.size(), c.to);
  WriteFile(path, bytes);
  Log::ClearRecent();
  EXPECT_THAT(Open()->Dump(), ::testing::ElementsAreArray(c.recovered));
  EXPECT_TRUE(Log::Contains(Log::Level::Error, "prefs.sqlite.damaged-1"));

  Log::ClearRecent();
  EXPECT_THAT(Open()->Dump(), ::testing::ElementsAreArray(c.recovered));
  EXPECT_FALSE(Log::Contains(Log::Level::Error, path.string()));
  EXPECT_FALSE(std::filesystem::exists(path.string() + ".damaged-2"));
}

const std::vector<std::pair<std::string, std::string>> kSaved{
    {"coins", "120"}, {"name", "walnut"}, {"volume", "0.25"}};

INSTANTIATE_TEST_SUITE_P(
    Pages, PreferenceStorePageDamageTest,
    ::testing::Values(
        // A row's header says its key is missing and its type is a text of the key's bytes and
        // the type's: the key index still names the row.
        PageDamageCase{"KeyOfARow", 2, std::string("\x04\x15\x01\x19name\x02", 9),
                       std::string("\x04\x00\x17", 3), kSaved},
        // The index's copy of a key differs from the row's: either may be the true one.
        PageDamageCase{"KeyInTheIndex", 3, "coins", "doins",
                       {{"coins", "120"}, {"doins", "120"}, {"name", "walnut"}, {"volume", "0.25"}}}),
    testing_support::CaseName());

// A store held by another copy of the game is not damaged: it must be left as it is.
TEST_F(PreferenceStoreTest, LockedFileIsLeftAloneAndNothingIsSaved) {
  {
    PreferenceStore first(path);
    first.SetInt("level", 7);
    ASSERT_TRUE(first.Save());
  }
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  Log::ClearRecent();
  {
    PreferenceStore blocked(path);
    EXPECT_TRUE(Log::Contains(Log::Level::Error, "cannot be opened"));
    EXPECT_FALSE(blocked.HasKey("level"));
    blocked.SetInt("level", 1);
    EXPECT_FALSE(blocked.Save());
  }
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_FALSE(std::filesystem::exists(path.string() + ".damaged-1"));
  EXPECT_EQ(PreferenceStore(path).GetInt("level"), 7);
}

TEST(PreferenceStoreInMemoryTest, EmptyPathKeepsValuesInMemoryOnly) {
  PreferenceStore store{std::filesystem::path()};
  store.SetInt("a", 1);
  EXPECT_TRUE(store.Save());
  EXPECT_EQ(store.GetInt("a"), 1);
}

}  // namespace
