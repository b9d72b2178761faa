#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// A sound held in memory as 32-bit float samples (mono or stereo, interleaved), whatever the
// backend. The mixer converts it to the device's format when first played; headless runs only
// read its length.
class AudioClip {
 public:
  // Loads a WAV file; null (and an error in the log) when it is missing or unreadable. Files
  // with more than two channels are mixed down to stereo.
  static std::shared_ptr<AudioClip> LoadWav(const std::filesystem::path& path);
  // A clip from samples made in code: `channels` (1 or 2) interleaved values in -1..1 at
  // `frequency` frames a second. Null (and an error in the log) for a shape that cannot be a
  // clip: other channel counts, a frequency of 0 or less, a sample count that is not a whole
  // number of frames.
  static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<float> samples,
                                                int channels, int frequency);

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  int frequency() const { return frequency_; }
  int64_t frames() const { return static_cast<int64_t>(samples_.size()) / channels_; }
  // Seconds the clip lasts when played once.
  double length() const { return static_cast<double>(frames()) / frequency_; }
  const std::vector<float>& samples() const { return samples_; }

  // Owned by the sound backend: the clip converted to the device's format, and the serial of
  // the device it was converted for (a device opened again may have another format).
  mutable std::shared_ptr<void> backendData;
  mutable uint64_t backendSerial = 0;

 private:
  AudioClip(std::string name, std::vector<float> samples, int channels, int frequency)
      : name_(std::move(name)),
        samples_(std::move(samples)),
        channels_(channels),
        frequency_(frequency) {}

  std::string name_;
  std::vector<float> samples_;
  int channels_;
  int frequency_;
};

}  // namespace platform
