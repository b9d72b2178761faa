/*
 * Tests the two ways to make an audio clip: from float samples in memory and from a WAV file. Good
 * input runs through parameterised cases that compare channels, length and, for files, rate, frame
 * count and the first converted sample. Bad input must give null and log an error that says what
 * was wrong. The WAV files are written into a temporary directory by WriteWav, so the tests need
 * no sound files of their own.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/log/log.h"
#include "support/temp_dir.h"

namespace {

using platform::AudioClip;
using platform::Log;

struct SamplesCase {
  // Becomes part of the test's name, for which GoogleTest accepts only letters, digits and
  // underscores, and no duplicates.
  const char* name;
  // Counts the samples of all channels together: 22050 stereo samples are 11025 frames, which last
  // 0.5 s at 22050 Hz.
  size_t sampleCount;
  int channels;
  int frequency;
  double length;
};

class ClipFromSamplesTest : public ::testing::TestWithParam<SamplesCase> {};

TEST_P(ClipFromSamplesTest, LengthCountsFramesNotSamples) {
  const SamplesCase& c = GetParam();
  auto clip = AudioClip::FromSamples("tone", std::vector<float>(c.sampleCount, 0.25f), c.channels,
                                     c.frequency);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->name(), "tone");
  EXPECT_EQ(clip->channels(), c.channels);
  EXPECT_DOUBLE_EQ(clip->length(), c.length);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ClipFromSamplesTest,
                         ::testing::Values(SamplesCase{"MonoSecond", 44100, 1, 44100, 1.0},
                                           SamplesCase{"StereoHalfSecond", 22050, 2, 22050, 0.5},
                                           SamplesCase{"StereoAt48k", 4800, 2, 48000, 0.05},
                                           SamplesCase{"Empty", 0, 1, 44100, 0.0}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST(ClipFromSamples, ShapesThatCannotBeAClipGiveNullAndAnError) {
  struct Bad {
    size_t samples;
    int channels;
    int frequency;
    const char* logged;
  };
  // 100 samples do not divide by 3 either, yet that case must complain about the channels. 101
  // stereo samples would leave half a frame.
  for (const Bad& bad : {Bad{100, 0, 44100, "channels"}, Bad{100, 3, 44100, "channels"},
                         Bad{100, 1, 0, "sample rate"}, Bad{101, 2, 44100, "whole number"}}) {
    // Cleared for each case, so an error logged by the one before cannot satisfy the check.
    Log::ClearRecent();
    EXPECT_EQ(
        AudioClip::FromSamples("bad", std::vector<float>(bad.samples), bad.channels, bad.frequency),
        nullptr)
        << bad.logged;
    EXPECT_TRUE(Log::Contains(Log::Level::Error, bad.logged)) << bad.logged;
  }
}

// A PCM WAV file written byte by byte, so loading is checked against a known layout.
void WriteWav(const std::filesystem::path& path, int channels, int frequency, int bits,
              const std::vector<int>& samples) {
  std::ofstream out(path, std::ios::binary);
  // Writes the integer's bytes as they lie in memory. WAV fields are little-endian, so this needs
  // a little-endian machine.
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  // Use 8 or 16 bits only: the loop at the end writes two bytes per sample for anything but 8, and
  // other depths would not match this size.
  const uint32_t bytesPerSample = static_cast<uint32_t>(bits / 8);
  const uint32_t dataSize = static_cast<uint32_t>(samples.size()) * bytesPerSample;
  out.write("RIFF", 4);
  // The RIFF size leaves out its own 8-byte header: 4 for WAVE, 24 for the format chunk and 8 for
  // the data header make 36, plus the samples.
  u32(36 + dataSize);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(static_cast<uint16_t>(channels));
  u32(static_cast<uint32_t>(frequency));
  // Bytes per second, then bytes per frame: 16-bit stereo at 22050 Hz gives 88200 and 4.
  u32(static_cast<uint32_t>(frequency * channels) * bytesPerSample);
  u16(static_cast<uint16_t>(static_cast<uint32_t>(channels) * bytesPerSample));
  u16(static_cast<uint16_t>(bits));
  out.write("data", 4);
  u32(dataSize);
  for (int s : samples) {
    if (bits == 8)
      out.put(static_cast<char>(s));
    else
      u16(static_cast<uint16_t>(static_cast<int16_t>(s)));
  }
}

struct WavCase {
  const char* name;
  int channels;
  int bits;
  int frequency;
  int frames;
  int firstSample;     // as stored in the file
  int clipChannels;    // after loading
  float firstAsFloat;  // the first sample of the clip
};

class ClipLoadWavTest : public ::testing::TestWithParam<WavCase> {};

TEST_P(ClipLoadWavTest, KeepsRateAndLengthAndConvertsSamplesToFloat) {
  const WavCase& c = GetParam();
  testing_support::TempDir dir;
  // Every sample has the same value, so the first sample of the clip is known even after channels
  // are mixed together.
  std::vector<int> samples(static_cast<size_t>(c.frames * c.channels), c.firstSample);
  WriteWav(dir.path() / "click.wav", c.channels, c.frequency, c.bits, samples);

  auto clip = AudioClip::LoadWav(dir.path() / "click.wav");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->name(), "click");
  EXPECT_EQ(clip->frequency(), c.frequency);
  EXPECT_EQ(clip->channels(), c.clipChannels);
  EXPECT_EQ(clip->frames(), c.frames);
  EXPECT_DOUBLE_EQ(clip->length(), static_cast<double>(c.frames) / c.frequency);
  // Stops the test here if the clip is empty, since front() on an empty vector is undefined.
  ASSERT_FALSE(clip->samples().empty());
  // 16384 / 32768 = 0.5 for 16 bits. Unsigned 8-bit samples are centred on 128, so 0 is the lowest
  // value, -1. The tolerance leaves room for small differences in scaling.
  EXPECT_NEAR(clip->samples().front(), c.firstAsFloat, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, ClipLoadWavTest,
    ::testing::Values(WavCase{"Stereo16Bit", 2, 16, 22050, 2205, 16384, 2, 0.5f},
                      WavCase{"Mono8Bit", 1, 8, 8000, 800, 0, 1, -1.0f},  // 8-bit is unsigned
                      WavCase{"SixChannelsMixDownToStereo", 6, 16, 44100, 441, 0, 2, 0.0f}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST(ClipLoadWav, MissingOrDamagedFileGivesNullAndAnErrorNamingIt) {
  testing_support::TempDir dir;
  const auto missing = dir.path() / "missing.wav";
  const auto damaged = dir.path() / "damaged.wav";
  // The temporary stream closes at the end of this statement, so the text is in the file before
  // LoadWav opens it.
  std::ofstream(damaged) << "not a sound at all";
  for (const auto& path : {missing, damaged}) {
    Log::ClearRecent();
    EXPECT_EQ(AudioClip::LoadWav(path), nullptr) << path;
    EXPECT_TRUE(Log::Contains(Log::Level::Error, path.string())) << path;
  }
}

}  // namespace
