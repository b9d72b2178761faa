#pragma once

#include <memory>

#include "platform/audio/audio_output.h"

namespace platform {

// Plays voices on SDL_mixer channels. Open() tries the default audio driver first; when that
// fails (no sound card: ALSA cannot open a device) it starts the audio subsystem again on
// SDL's dummy driver, which mixes in real time into nothing, so the same code runs in CI.
class MixerAudioOutput final : public AudioOutput {
 public:
  // Null (and an error in the log) when not even the dummy driver opens.
  static std::unique_ptr<MixerAudioOutput> Open();
  ~MixerAudioOutput() override;

  std::string driver() const override;
  int Start(const AudioClip& clip, bool loop, float volume) override;
  void Stop(int voice) override;
  void Pause(int voice) override;
  void Resume(int voice) override;
  void SetVolume(int voice, float volume) override;
  float Volume(int voice) const override;
  void Update(double realSeconds, std::vector<int>& finished) override;

 private:
  struct State;
  explicit MixerAudioOutput(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

}  // namespace platform
