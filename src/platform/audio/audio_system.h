#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine.h"

namespace platform {

class AudioOutput;
class AudioSource;

// Sound for one engine: the backend chosen at start and the voices its AudioSources play.
// The app (or a test) makes one after the engine and destroys it before the engine:
//
//   Engine engine(settings);
//   AudioSystem audio(engine, AudioSystem::Backend::Mixer);
//
// Mixer plays through SDL_mixer (the dummy driver when there is no sound card); Headless
// plays nothing but runs every source's clock on the engine's real time, so a non-looping
// source stops playing once its clip's length has passed. Sources find the system through
// Engine::audio(); with none, they stay silent and never play.
class AudioSystem final : public EngineSystem {
 public:
  enum class Backend { Headless, Mixer };

  // When Mixer cannot open any driver the system logs an error and runs headless.
  AudioSystem(Engine& engine, Backend backend);
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;
  ~AudioSystem() override;  // stops every source

  // The backend actually running, and its driver ("headless", "dummy", "pulseaudio" ...).
  Backend backend() const { return backend_; }
  std::string driver() const;
  // Sources playing or paused now.
  size_t voiceCount() const { return voices_.size(); }
  // The volume the backend plays `source` at (0..1, 0 when muted); 0 when it is stopped.
  float OutputVolume(const AudioSource& source) const;

  // At the start of each frame: applies volume and mute changes, and stops the sources whose
  // clip has played out (the mixer's reports from its audio thread land here).
  void BeforeFrame() override;

 private:
  friend class AudioSource;

  // AudioSource side. Start returns the voice, 0 when nothing plays.
  int Start(AudioSource& source);
  void Stop(int voice);
  void Pause(int voice);
  void Resume(int voice);

  Engine& engine_;
  Backend backend_;
  std::unique_ptr<AudioOutput> output_;
  std::unordered_map<int, AudioSource*> voices_;
  std::vector<int> finished_;  // reused each frame
};

}  // namespace platform
