#pragma once

#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/scene/component.h"

namespace platform {

class AudioSystem;

// Plays a clip from a scene object, through the engine's AudioSystem.
//
// States: Stopped, Playing, Paused. Play starts the clip from its beginning (also when it
// was already playing or paused). A source is *playing* from Play until its clip has played
// out (never, when looping), it is stopped, or its component is disabled or its object
// deactivated or destroyed. A paused source is not playing: isPlaying() is false and
// isPaused() true; its clip does not advance, and UnPause continues where it was. A muted
// source (or one at volume 0) keeps playing silently and ends on time.
class AudioSource : public Component {
 public:
  enum class State { Stopped, Playing, Paused };

  AudioSource() = default;
  // A copy (a pool source made from a template) has the configuration, and is stopped.
  AudioSource(const AudioSource& other);
  ~AudioSource() override;

  // Scene configuration. `loop` is read by Play; `mute` and `volume` may change while
  // playing and are applied at the start of the next frame (Play applies them at once).
  std::shared_ptr<AudioClip> clip;
  bool loop = false;
  bool mute = false;
  float volume = 1;          // 0..1
  bool playOnAwake = false;  // plays each time the source is enabled, as music does

  // Does nothing (with a warning) while the component is not active and enabled, without a
  // clip, or with no AudioSystem for the engine.
  void Play();
  void Stop();
  void Pause();    // only a playing source
  void UnPause();  // only a paused source

  State state() const { return state_; }
  bool isPlaying() const { return state_ == State::Playing; }
  bool isPaused() const { return state_ == State::Paused; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AudioSystem;

  float EffectiveVolume() const;
  // Called by the system when the clip played out or the system goes away.
  void Detach();

  AudioSystem* system_ = nullptr;  // the system playing this source's voice, if any
  int voice_ = 0;
  State state_ = State::Stopped;
  float appliedVolume_ = 1;  // what the output was last told
};

}  // namespace platform
