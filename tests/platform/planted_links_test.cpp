// Every writer of the engine against a folder another local user can write to: a link planted
// at a name it writes (its own name or a temporary's it can guess) is never written through,
// and what it makes is its owner's alone whatever the umask.

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "platform/app/data_folder_lock.h"
#include "platform/files/atomic_files.h"
#include "platform/prefs/preference_store.h"
#include "platform/render/gif_writer.h"
#include "platform/render/texture2d.h"
#include "platform/services/json_lines_file.h"
#include "support/file_facts.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

using testing_support::Contents;
using testing_support::Mode;

// The whole test runs under umask 000, as a careless shell would start the game.
class PlantedLinksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = ::umask(0);
    std::ofstream(victim, std::ios::binary) << "root's own";
    fs::permissions(victim, fs::perms::owner_read | fs::perms::owner_write);
  }
  void TearDown() override { ::umask(saved_); }

  // Plants a link at `name` in the shared folder, pointing at the victim.
  fs::path Plant(const std::string& name) const {
    const fs::path link = shared.path() / name;
    fs::create_symlink(victim, link);
    return link;
  }
  void ExpectVictimUntouched() const {
    EXPECT_EQ(Contents(victim), "root's own");
    EXPECT_EQ(Mode(victim), 0600u);
  }

  testing_support::TempDir shared, elsewhere;
  const fs::path victim = elsewhere.path() / "victim";

 private:
  mode_t saved_ = 0;
};

TEST_F(PlantedLinksTest, AtomicFilesNeitherFollowAGuessedTemporaryNorTheirOwnName) {
  // The temporary's name once was the file's with ".part-" and the writer's process id.
  Plant("level1.stl.part-" + std::to_string(::getpid()));
  const fs::path own = Plant("level1.png");
  std::string error;
  ASSERT_TRUE(platform::WriteFilesAtomically(
      {{shared.path() / "level1.stl", "solid"}, {own, "picture"}}, error))
      << error;
  ExpectVictimUntouched();
  EXPECT_EQ(Contents(shared.path() / "level1.stl"), "solid");
  EXPECT_FALSE(fs::is_symlink(own)) << "the link is replaced";
  EXPECT_EQ(Contents(own), "picture");
  EXPECT_EQ(Mode(shared.path() / "level1.stl"), 0600u);
  EXPECT_EQ(Mode(own), 0600u);
}

TEST_F(PlantedLinksTest, AnAnimationIsNotWrittenThroughItsTemporary) {
  Plant("carve.gif.part");
  platform::GifWriter gif;
  std::string error;
  ASSERT_TRUE(gif.Open(shared.path() / "carve.gif", 4, 4, error)) << error;
  ASSERT_TRUE(gif.Add(platform::Texture2D(4, 4, platform::Color{1, 0, 0, 1}), 7, error)) << error;
  ASSERT_TRUE(gif.Finish(error)) << error;
  ExpectVictimUntouched();
  EXPECT_EQ(Contents(shared.path() / "carve.gif").substr(0, 3), "GIF");
  EXPECT_EQ(Mode(shared.path() / "carve.gif"), 0600u);
}

TEST_F(PlantedLinksTest, ALogOfLinesRefusesALinkAtItsName) {
  const fs::path log = Plant("analytics.jsonl");
  EXPECT_FALSE(platform::JsonLinesFile(log).Append("{\"event\":1}"));
  ExpectVictimUntouched();

  const fs::path fresh = shared.path() / "fresh.jsonl";
  EXPECT_TRUE(platform::JsonLinesFile(fresh).Append("{\"event\":1}"));
  EXPECT_EQ(Mode(fresh), 0600u);
}

TEST_F(PlantedLinksTest, TheStoreSavesPastALinkAtItsJournalAndKeepsToItsOwner) {
  const fs::path file = shared.path() / "prefs.sqlite";
  Plant("prefs.sqlite-journal");
  {
    platform::PreferenceStore store(file);
    store.SetInt("level", 7);
    EXPECT_TRUE(store.Save());
  }
  ExpectVictimUntouched();
  EXPECT_EQ(platform::PreferenceStore(file).GetInt("level"), 7);
  EXPECT_EQ(Mode(file), 0600u);
}

TEST_F(PlantedLinksTest, AStoreInALinksPlaceIsRefused) {
  const fs::path link = Plant("prefs.sqlite");
  platform::PreferenceStore store(link);
  store.SetInt("level", 7);
  EXPECT_FALSE(store.Save());
  ExpectVictimUntouched();
}

// The lock is the data folder's own: deleting whatever file lies in it does not free it.
TEST(DataFolderLockTest, DeletingTheFolderContentsDoesNotReleaseTheLock) {
  testing_support::TempDir data;
  std::unique_ptr<platform::DataFolderLock> held, second;
  std::string error;
  ASSERT_EQ(platform::DataFolderLock::Acquire(data.path(), held, error),
            platform::DataFolderLock::Outcome::Held)
      << error;
  for (const auto& entry : fs::directory_iterator(data.path())) fs::remove_all(entry.path());
  // flock() locks are per open file description: another open is another holder.
  EXPECT_EQ(platform::DataFolderLock::Acquire(data.path(), second, error),
            platform::DataFolderLock::Outcome::InUse);
  EXPECT_EQ(platform::DataFolderLock::Acquire(data.path().string() + "/./", second, error),
            platform::DataFolderLock::Outcome::InUse);
  held.reset();
  EXPECT_EQ(platform::DataFolderLock::Acquire(data.path(), second, error),
            platform::DataFolderLock::Outcome::Held);
}

}  // namespace
