#include "turning/carve_sound.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

#include <clipper.hpp>

#include "platform/engine.h"
#include "presentation/audio_manager.h"
#include "turning/carve_mix.h"
#include "turning/vector_ex.h"
#include "turning/wood_shape_controller.h"

namespace spindle {

double CarveSound::WoodArea() const {
  if (!wood || !wood->polygon()) return 0;
  constexpr double kScale = VectorEx::float2int64;
  return std::abs(ClipperLib::Area(*wood->polygon())) / (kScale * kScale);
}

void CarveSound::OnDisable() {
  Reset();
}

void CarveSound::OnApplicationPause(bool paused) {
  if (paused) Reset();
}

void CarveSound::Reset() {
  StopLoops();
  measured_ = false;
  taken_.fill(0);
  loudness_ = 0;
}

void CarveSound::FixedUpdate() {
  // A fresh blank or an undo gives wood back: that is no cut.
  const double area = WoodArea();
  taken_[static_cast<size_t>(next_)] = measured_ ? std::max(lastArea_ - area, 0.0) : 0.0;
  next_ = (next_ + 1) % kWindowSteps;
  lastArea_ = area;
  measured_ = true;

  const float dt = engine().time().fixedDeltaTime();
  const double taken = std::accumulate(taken_.begin(), taken_.end(), 0.0);
  const float target =
      CarveMix::AtLevel(CarveMix::Level(static_cast<float>(taken / (kWindowSteps * dt)))).loudness;
  if (target > loudness_)
    loudness_ += (target - loudness_) * (1 - std::exp(-dt / kAttack));
  else
    loudness_ = std::max(target, loudness_ - dt / kRelease);
}

void CarveSound::Update() {
  if (loudness_ == 0 || !audioManager || !audioManager->IsSoundEnabled()) {
    StopLoops();
    return;
  }
  const CarveMix mix = CarveMix::AtLevel(level());
  for (auto [loop, volume] :
       {std::pair{dullLoop.get(), mix.dull}, {brightLoop.get(), mix.bright}}) {
    if (!loop) continue;  // its clip is missing: the other loop still plays
    loop->volume = volume;
    // Play applies the volume set above at once, so a loop never starts louder than the cut.
    if (!loop->isPlaying()) loop->Play();
  }
}

void CarveSound::StopLoops() {
  if (dullLoop) dullLoop->Stop();
  if (brightLoop) brightLoop->Stop();
}

}  // namespace spindle
