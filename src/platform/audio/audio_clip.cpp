/*
 * Builds clips from WAV files or from samples made in code. LoadWav has SDL read the file, ToFloat
 * turns the bytes into floats at the file's own rate, and FromSamples checks the shape and makes
 * the clip, so both routes pass the same checks.
 */
#include "platform/audio/audio_clip.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "platform/log/log.h"

namespace platform {
namespace {

// Converts `length` bytes of `format` audio to float samples with `channels` channels at the
// same rate. Empty (with SDL's error) when SDL cannot build the conversion.
bool ToFloat(const SDL_AudioSpec& format, const Uint8* data, Uint32 length, int channels,
             std::vector<float>& out) {
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, format.format, format.channels, format.freq, AUDIO_F32SYS,
                        static_cast<Uint8>(channels), format.freq) < 0)
    return false;
  // SDL converts in place, so the buffer needs room for the largest step: with a len_mult of 2,
  // 1000 bytes of input get 2000.
  std::vector<Uint8> buffer(static_cast<size_t>(length) * std::max(cvt.len_mult, 1));
  std::memcpy(buffer.data(), data, length);
  cvt.buf = buffer.data();
  cvt.len = static_cast<int>(length);
  if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) return false;
  // len_cvt is only meaningful after a conversion; audio already in the wanted format keeps its
  // own length. 2000 bytes give 500 floats.
  const int bytes = cvt.needed ? cvt.len_cvt : cvt.len;
  out.resize(static_cast<size_t>(bytes) / sizeof(float));
  std::memcpy(out.data(), buffer.data(), out.size() * sizeof(float));
  return true;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::filesystem::path& path) {
  SDL_AudioSpec format;
  Uint8* data = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(path.string().c_str(), &format, &data, &length)) {
    Log::Error("Cannot load sound '{}': {}", path.string(), SDL_GetError());
    return nullptr;
  }
  const int channels = format.channels >= 2 ? 2 : 1;
  std::vector<float> samples;
  const bool converted = ToFloat(format, data, length, channels, samples);
  // ToFloat works on its own copy, so SDL's buffer is released here for both outcomes.
  SDL_FreeWAV(data);
  if (!converted) {
    Log::Error("Cannot convert sound '{}': {}", path.string(), SDL_GetError());
    return nullptr;
  }
  // Drop a trailing partial frame, should the conversion leave one.
  samples.resize(samples.size() - samples.size() % static_cast<size_t>(channels));
  return FromSamples(path.stem().string(), std::move(samples), channels, format.freq);
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> samples,
                                                  int channels, int frequency) {
  // Checked before the modulo below, which would divide by zero for 0 channels.
  if (channels != 1 && channels != 2) {
    Log::Error("Sound '{}' has {} channels; a clip has 1 or 2", name, channels);
    return nullptr;
  }
  if (frequency <= 0) {
    Log::Error("Sound '{}' has a sample rate of {}", name, frequency);
    return nullptr;
  }
  // Five stereo samples are refused: two frames would leave one value over.
  if (samples.size() % static_cast<size_t>(channels) != 0) {
    Log::Error("Sound '{}' has {} samples, not a whole number of {}-channel frames", name,
               samples.size(), channels);
    return nullptr;
  }
  // The constructor is private, so std::make_shared cannot reach it.
  return std::shared_ptr<AudioClip>(
      new AudioClip(std::move(name), std::move(samples), channels, frequency));
}

}  // namespace platform
