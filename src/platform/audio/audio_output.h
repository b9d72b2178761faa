#pragma once

#include <string>
#include <vector>

namespace platform {

class AudioClip;

// What the audio system asks of a sound backend (private to src/platform/audio). A voice is
// one clip playing; the output names it with a handle above 0 that stays unique until the
// voice is stopped or reported finished. Main thread only.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;

  // "headless", or the name of the SDL audio driver in use ("pulseaudio", "dummy" ...).
  virtual std::string driver() const = 0;

  // Starts `clip` from its beginning; 0 when it cannot play.
  virtual int Start(const AudioClip& clip, bool loop, float volume) = 0;
  // Ends the voice at once; its handle is never reported finished.
  virtual void Stop(int voice) = 0;
  virtual void Pause(int voice) = 0;
  virtual void Resume(int voice) = 0;
  // 0..1; 0 keeps the voice playing silently.
  virtual void SetVolume(int voice, float volume) = 0;
  // The volume the voice plays at now, as the backend holds it.
  virtual float Volume(int voice) const = 0;

  // Once a frame, with the frame's real seconds: appends the voices that ended by themselves
  // (a non-looping clip played out) since the last call.
  virtual void Update(double realSeconds, std::vector<int>& finished) = 0;
};

}  // namespace platform
