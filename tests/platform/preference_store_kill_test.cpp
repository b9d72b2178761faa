// The preference store never tears: a process killed at any moment of a save leaves, on the next
// open, the store as it was before that save or after it. A child process saves generation after
// generation of the same keys until the parent kills it at a random moment; the parent then
// opens the store and checks that every key holds one and the same generation.

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "platform/log/log.h"
#include "platform/prefs/preference_store.h"
#include "support/temp_dir.h"

namespace {

using platform::Log;
using platform::PreferenceStore;

constexpr int kKeys = 50;          // even keys hold ints, odd keys texts
constexpr int kKills = 400;        // kills in all
constexpr int kKillsPerStore = 4;  // the same file takes a few kills in a row

std::string Key(int k) {
  return (k % 2 ? "text-" : "int-") + std::to_string(k);
}

// Sizeable texts (about 1 to 9 KB, most longer than a page) so that a save spans many pages.
std::string Text(int generation, int k) {
  const std::string g = std::to_string(generation);
  return g + ":" +
         std::string(1000 + 160 * static_cast<size_t>(k), static_cast<char>('a' + k % 26)) + ":" +
         g;
}

// The child: saves generations 1, 2, 3... until it is killed. Never returns.
[[noreturn]] void SaveForever(const std::filesystem::path& path, pid_t parent) {
  // Die with the parent, should the test itself crash.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != parent) _exit(3);
  PreferenceStore store(path);
  for (int generation = 1;; ++generation) {
    for (int k = 0; k < kKeys; ++k) {
      if (k % 2) {
        store.SetString(Key(k), Text(generation, k));
      } else {
        store.SetInt(Key(k), generation);
      }
    }
    if (!store.Save()) _exit(2);
  }
}

// Checks that the store at `path` holds one whole generation, or nothing when no save has
// ever completed on it. Returns the generation found (0 for nothing).
::testing::AssertionResult HoldsOneGeneration(const std::filesystem::path& path, bool mayBeEmpty,
                                              int& generation) {
  Log::ClearRecent();
  PreferenceStore store(path);  // rolls back the save that was cut short, if any
  for (const Log::Entry& e : Log::Recent())
    if (e.level == Log::Level::Error) return ::testing::AssertionFailure() << "open: " << e.text;
  std::filesystem::path aside = path;
  aside += ".damaged-1";
  if (std::filesystem::exists(aside)) return ::testing::AssertionFailure() << "moved aside";

  const auto rows = store.Dump();
  if (rows.empty()) {
    generation = 0;
    if (mayBeEmpty) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "a store that had a complete save is empty";
  }
  if (rows.size() != kKeys)
    return ::testing::AssertionFailure() << rows.size() << " keys instead of " << kKeys;
  generation = store.GetInt(Key(0), -1);
  if (generation < 1) return ::testing::AssertionFailure() << "generation " << generation;
  for (int k = 0; k < kKeys; ++k) {
    const bool same = k % 2 ? store.GetString(Key(k)) == Text(generation, k)
                            : store.GetInt(Key(k), -1) == generation;
    if (!same)
      return ::testing::AssertionFailure()
             << Key(k) << " is not of generation " << generation << " like " << Key(0);
  }
  return ::testing::AssertionSuccess();
}

TEST(PreferenceStoreKillTest, KillDuringSaveLeavesTheStoreBeforeOrAfterIt) {
  testing_support::TempDir dir;
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  // Kill moments: one in ten at once; three in ten log-uniform between 1 us and 5 ms (the
  // child opening and creating the file, its first saves); the others uniform between 5 and
  // 60 ms, which fall anywhere in the cycle of later saves.
  std::uniform_real_distribution<double> early(std::log(1e-6), std::log(5e-3));
  std::uniform_real_distribution<double> later(5e-3, 60e-3);
  auto killDelay = [&]() -> double {
    const unsigned pick = random() % 10;
    if (pick == 0) return 0;
    return pick <= 3 ? std::exp(early(random)) : later(random);
  };

  int emptyStores = 0, maxGeneration = 0;
  bool hadSave = false;
  for (int kill = 0; kill < kKills; ++kill) {
    const std::filesystem::path path =
        dir.path() / ("store-" + std::to_string(kill / kKillsPerStore)) / "prefs.sqlite";
    if (kill % kKillsPerStore == 0) hadSave = false;
    const double delay = killDelay();

    const pid_t parent = getpid();
    const pid_t child = fork();
    ASSERT_GE(child, 0) << "fork failed";
    if (child == 0) SaveForever(path, parent);
    if (delay > 0) std::this_thread::sleep_for(std::chrono::duration<double>(delay));
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the saving child ended on its own (exit code "
        << (WIFEXITED(status) ? WEXITSTATUS(status) : -1) << ")";

    int generation = 0;
    ASSERT_TRUE(HoldsOneGeneration(path, !hadSave, generation))
        << "kill " << kill << " after " << delay * 1e6 << " us";
    hadSave = hadSave || generation > 0;
    emptyStores += generation == 0;
    maxGeneration = std::max(maxGeneration, generation);
    if (kill % kKillsPerStore == kKillsPerStore - 1)
      std::filesystem::remove_all(path.parent_path());
  }
  // For the record only: how the kills fell (timing varies from machine to machine).
  std::printf("%d kills: %d before the first save ended, up to generation %d\n", kKills,
              emptyStores, maxGeneration);
}

}  // namespace
