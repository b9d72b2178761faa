#pragma once

#include <array>

#include "platform/audio/audio_source.h"
#include "platform/scene/component.h"

namespace spindle {

class AudioManager;
class WoodShapeController;

// The sound of the chisel in the wood. Each physics step it reads how much of the wood's
// area the last step's cut took (the chisels cut in their trigger calls and nothing else
// takes wood away; a piece the cut parts off counts, and is heard as a bite), and plays the two
// carving loops at the mix of CarveMix: silent in the air, louder and brighter the more wood goes.
// The loops play only while there is something to hear and the player has the sound effects on.
class CarveSound : public platform::Component {
 public:
  // Steps the cut's rate is averaged over, so that a step without a move in a steady cut
  // (physics and frames do not keep the same pace) does not flutter the sound.
  static constexpr int kWindowSteps = 3;
  // Seconds the loudness takes to follow a cut that grows (to about two thirds of the way),
  // and at most to die away from full once the blade takes nothing: short, so that a blade
  // held still or lifted out is silent at once, and smooth, so that nothing clicks.
  static constexpr float kAttack = 0.02f;
  static constexpr float kRelease = 0.12f;

  platform::Ref<WoodShapeController> wood;          // scene data
  platform::Ref<AudioManager> audioManager;         // scene data: its effects switch
  platform::Ref<platform::AudioSource> dullLoop;    // scene data: looping, the light scrape
  platform::Ref<platform::AudioSource> brightLoop;  // scene data: looping, the heavy cut

  // The cut's strength as heard now, after the smoothing above (0..1; CarveMix::Level).
  float level() const { return loudness_ * loudness_; }

 protected:
  void VisitRefs(platform::RefVisitor& visit) override {
    visit(wood, audioManager, dullLoop, brightLoop);
  }
  void OnDisable() override;
  void FixedUpdate() override;
  void Update() override;
  // A hidden or backgrounded game is silent; the cut starts afresh when it comes back.
  void OnApplicationPause(bool paused) override;

 private:
  double WoodArea() const;
  void Reset();
  void StopLoops();

  bool measured_ = false;  // lastArea_ holds the area after the previous step
  double lastArea_ = 0;
  std::array<double, kWindowSteps> taken_{};  // area taken in each of the latest steps
  int next_ = 0;                              // the slot of taken_ the next step writes
  float loudness_ = 0;  // follows CarveMix's loudness for the cut of the latest steps
};

}  // namespace spindle
