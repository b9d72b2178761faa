/*
 * Simulates playback with one clock per voice, in a map keyed by handle. Start adds a voice,
 * Update advances it and removes it once played out, and calls with an unknown handle change
 * nothing.
 */
#include "platform/audio/headless_audio_output.h"

#include "platform/audio/audio_clip.h"

namespace platform {

int HeadlessAudioOutput::Start(const AudioClip& clip, bool loop, float volume) {
  // Handles count up from 1, leaving 0 to mean that nothing plays.
  const int handle = nextHandle_++;
  voices_.emplace(handle, Voice{.length = clip.length(), .loop = loop, .volume = volume});
  return handle;
}

void HeadlessAudioOutput::Pause(int voice) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = true;
}

void HeadlessAudioOutput::Resume(int voice) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = false;
}

void HeadlessAudioOutput::SetVolume(int voice, float volume) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.volume = volume;
}

float HeadlessAudioOutput::Volume(int voice) const {
  auto it = voices_.find(voice);
  return it == voices_.end() ? 0.0f : it->second.volume;
}

void HeadlessAudioOutput::Update(double realSeconds, std::vector<int>& finished) {
  for (auto it = voices_.begin(); it != voices_.end();) {
    Voice& voice = it->second;
    if (voice.paused) {
      ++it;
      continue;
    }
    voice.position += realSeconds;
    // A 1-second clip with 0.25-second frames ends on the fourth Update. A looping voice's
    // position just keeps growing.
    if (!voice.loop && voice.position >= voice.length) {
      finished.push_back(it->first);
      // erase returns the next voice, so this branch must not advance again.
      it = voices_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace platform
