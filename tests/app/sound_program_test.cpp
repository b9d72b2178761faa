#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <future>
#include <iterator>
#include <string>
#include <vector>

#include "support/program_runner.h"
#include "support/temp_dir.h"

namespace {

constexpr int kRate = 44100;  // the mixer's device: 16-bit stereo at 44.1 kHz

// What SDL's disk driver wrote: stereo 16-bit samples.
std::vector<int16_t> ReadRaw(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<int16_t> samples(bytes.size() / sizeof(int16_t));
  std::copy_n(bytes.data(), samples.size() * sizeof(int16_t),
              reinterpret_cast<char*>(samples.data()));
  return samples;
}

// The recording, heard in windows of 50 ms.
struct Listening {
  double seconds = 0;
  double musicShare = 0;     // of the whole seconds, those with the music (or more) in them
  int effects = 0;           // separate moments louder than the music ever is
  double longestEffect = 0;  // seconds: a click is short, the win's chord rings on
  int peak = 0;
};

Listening Listen(const std::vector<int16_t>& samples) {
  constexpr size_t kWindow = kRate / 20 * 2;
  constexpr int kLouderThanMusic = 13500;  // the music peaks at 0.35 of full scale, 11470
  Listening heard;
  heard.seconds = static_cast<double>(samples.size()) / 2 / kRate;
  std::vector<int> peaks;
  for (size_t at = 0; at < samples.size(); at += kWindow) {
    int peak = 0;
    for (size_t i = at; i < std::min(samples.size(), at + kWindow); ++i)
      peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
    peaks.push_back(peak);
    heard.peak = std::max(heard.peak, peak);
  }
  int musicSeconds = 0;
  for (size_t s = 0; s + 20 <= peaks.size(); s += 20)
    if (*std::min_element(peaks.begin() + s, peaks.begin() + s + 20) > 0 &&
        *std::max_element(peaks.begin() + s, peaks.begin() + s + 20) > 2000)
      ++musicSeconds;
  heard.musicShare = heard.seconds > 0 ? musicSeconds / std::max(1.0, heard.seconds - 1) : 0;
  // Loud windows less than 0.2 s apart belong to one effect.
  int last = -100, start = 0;
  for (int w = 0; w < static_cast<int>(peaks.size()); ++w) {
    if (peaks[static_cast<size_t>(w)] <= kLouderThanMusic) continue;
    if (w - last > 4) {
      ++heard.effects;
      start = w;
    }
    last = w;
    heard.longestEffect = std::max(heard.longestEffect, (w - start + 1) / 20.0);
  }
  return heard;
}

// The real program with SDL's disk audio driver: what the player would hear. Without drawing
// (--headless), the frames keep to the device's real time all the same, and the test takes
// as long as a level's play.
class SoundProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (testing_support::ProgramPath().empty()) GTEST_SKIP() << "SPINDLE_TEST_BINARY is not set";
  }

  std::future<testing_support::ProgramOutcome> Play(const testing_support::TempDir& data,
                                                    const std::string& extra) {
    const std::string dir = data.path().string();
    return std::async(std::launch::async, [dir, extra] {
      return testing_support::RunProgram(
          "--headless --autoplay --levels 1 --data-dir '" + dir + "' " + extra, false,
          "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" + dir + "/sound.raw'");
    });
  }

  testing_support::TempDir sound, muted;
};

TEST_F(SoundProgramTest, AutoplayIsHeardWithMusicClicksAndTheWinAndMuteIsSilence) {
  auto loud = Play(sound, "");
  auto quiet = Play(muted, "--mute");
  const testing_support::ProgramOutcome played = loud.get();
  const testing_support::ProgramOutcome silent = quiet.get();
  ASSERT_EQ(played.exitCode, 0) << played.output;
  ASSERT_EQ(silent.exitCode, 0) << silent.output;

  const Listening heard = Listen(ReadRaw(sound.path() / "sound.raw"));
  EXPECT_GT(heard.seconds, 20);
  EXPECT_GT(heard.musicShare, 0.95) << "the music should loop all through";
  // The four DONEs, NEXT and the win at least.
  EXPECT_GE(heard.effects, 5) << "peak " << heard.peak;
  EXPECT_GE(heard.longestEffect, 0.25) << "no win chord";

  const Listening hush = Listen(ReadRaw(muted.path() / "sound.raw"));
  EXPECT_GT(hush.seconds, 20);
  EXPECT_EQ(hush.peak, 0);
  EXPECT_EQ(hush.effects, 0);
}

}  // namespace
