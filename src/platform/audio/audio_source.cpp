/*
 * Drives one voice through the engine's AudioSystem. Play keeps the voice number the system
 * returns, the other controls pass it back, and Detach clears it. system_ is set exactly while the
 * state is Playing or Paused, so Pause and UnPause use it unchecked.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>

#include "platform/audio/audio_system.h"
#include "platform/log/log.h"

namespace platform {

// The voice fields keep their defaults, so destroying a copy cannot stop the original's voice.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip(other.clip),
      loop(other.loop),
      mute(other.mute),
      volume(other.volume),
      playOnAwake(other.playOnAwake) {}

// The system holds a raw pointer to this source until Stop removes it.
AudioSource::~AudioSource() {
  Stop();
}

void AudioSource::Play() {
  // Runs before the checks, so a refused Play still ends the earlier sound.
  Stop();
  if (!isActiveAndEnabled()) {
    Log::Warning("Audio source '{}' cannot play while disabled or inactive", name());
    return;
  }
  if (!clip) {
    Log::Warning("Audio source '{}' has no clip to play", name());
    return;
  }
  AudioSystem* system = engine().audio();
  if (!system) {
    Log::Warning("Audio source '{}' stays silent: the engine has no audio system", name());
    return;
  }
  voice_ = system->Start(*this);
  if (voice_ == 0) return;
  system_ = system;
  state_ = State::Playing;
}

void AudioSource::Stop() {
  if (system_) system_->Stop(voice_);
  Detach();
}

void AudioSource::Pause() {
  if (state_ != State::Playing) return;
  system_->Pause(voice_);
  state_ = State::Paused;
}

void AudioSource::UnPause() {
  if (state_ != State::Paused) return;
  system_->Resume(voice_);
  state_ = State::Playing;
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
  Stop();
}

float AudioSource::EffectiveVolume() const {
  return mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::Detach() {
  system_ = nullptr;
  voice_ = 0;
  state_ = State::Stopped;
}

}  // namespace platform
