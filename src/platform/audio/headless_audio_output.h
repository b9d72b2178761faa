#pragma once

#include <map>

#include "platform/audio/audio_output.h"

namespace platform {

// Plays nothing, but keeps every voice's clock: a voice advances by the real seconds of each
// frame while not paused, and a non-looping one ends once its clip's length has passed. With
// the engine's fixed headless frames this is deterministic.
class HeadlessAudioOutput final : public AudioOutput {
 public:
  std::string driver() const override { return "headless"; }
  int Start(const AudioClip& clip, bool loop, float volume) override;
  void Stop(int voice) override { voices_.erase(voice); }
  void Pause(int voice) override;
  void Resume(int voice) override;
  void SetVolume(int voice, float volume) override;
  float Volume(int voice) const override;
  void Update(double realSeconds, std::vector<int>& finished) override;

 private:
  struct Voice {
    double length;
    double position = 0;
    bool loop;
    float volume;
    bool paused = false;
  };
  std::map<int, Voice> voices_;  // ordered, so voices finish in the order they started
  int nextHandle_ = 1;
};

}  // namespace platform
