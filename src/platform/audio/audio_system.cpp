/*
 * Connects sources to one output backend through a map from voice number to source. Start adds an
 * entry; Stop, or a finished report in BeforeFrame, removes it. The map holds raw pointers, so a
 * source must leave it before it dies.
 */
#include "platform/audio/audio_system.h"

#include <algorithm>

#include "platform/audio/audio_source.h"
#include "platform/audio/headless_audio_output.h"
#include "platform/audio/mixer_audio_output.h"
#include "platform/log/log.h"

namespace platform {
AudioSystem::AudioSystem(Engine& engine, Backend backend) : engine_(engine), backend_(backend) {
  if (backend_ == Backend::Mixer) {
    output_ = MixerAudioOutput::Open();
    // Changing backend_ makes backend() tell what really runs; the null output_ then gets the
    // headless one below.
    if (!output_) {
      Log::Error("Sound is off: no audio driver could be opened");
      backend_ = Backend::Headless;
    }
  }
  if (!output_) output_ = std::make_unique<HeadlessAudioOutput>();
  engine_.audio_ = this;
  engine_.AddSystem(this);
}

AudioSystem::~AudioSystem() {
  for (auto& [voice, source] : voices_) {
    output_->Stop(voice);
    // Detach only resets the source. Its own Stop would erase from voices_ during this loop.
    source->Detach();
  }
  voices_.clear();
  engine_.RemoveSystem(this);
  // A system made later for the same engine may have taken this place, and must keep it.
  if (engine_.audio_ == this) engine_.audio_ = nullptr;
}

std::string AudioSystem::driver() const {
  return output_->driver();
}

float AudioSystem::OutputVolume(const AudioSource& source) const {
  return source.system_ == this ? output_->Volume(source.voice_) : 0.0f;
}

void AudioSystem::BeforeFrame() {
  for (auto& [voice, source] : voices_) {
    const float wanted = source->EffectiveVolume();
    // The output is only called on a change: a volume going from 1.5 to 2 clamps to 1 both times
    // and sends nothing.
    if (wanted != source->appliedVolume_) {
      output_->SetVolume(voice, wanted);
      source->appliedVolume_ = wanted;
    }
  }
  finished_.clear();
  output_->Update(engine_.time().unscaledDeltaTime(), finished_);
  for (int voice : finished_) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) continue;
    AudioSource* source = it->second;
    voices_.erase(it);
    source->Detach();
  }
}

int AudioSystem::Start(AudioSource& source) {
  const float volume = source.EffectiveVolume();
  const int voice = output_->Start(*source.clip, source.loop, volume);
  // A refused voice gets no map entry, and the source stays stopped.
  if (voice == 0) return 0;
  voices_[voice] = &source;
  source.appliedVolume_ = volume;
  return voice;
}

void AudioSystem::Stop(int voice) {
  output_->Stop(voice);
  voices_.erase(voice);
}

void AudioSystem::Pause(int voice) {
  output_->Pause(voice);
}

void AudioSystem::Resume(int voice) {
  output_->Resume(voice);
}

}  // namespace platform
