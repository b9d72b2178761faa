#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "scenes/autoplay/lathe_view.h"
#include "scenes/state_machine_scene.h"

namespace spindle::autoplay {

// What a player sees of the state-machine driver's scene: its panels' controls and texts, the
// chisel in hand, the target drawn over the wood. Only looks; never changes the game.
class StateMachinePlayerView : public LatheView {
 public:
  StateMachinePlayerView(platform::Engine& engine, const StateMachineScene& scene);

  const platform::Camera* camera() const override { return scene_.camera; }
  const WoodShapeController* wood() const override { return scene_.lathe.wood; }
  glm::vec2 chiselPosition() const override;
  float brushPixels() const override;
  std::vector<Swatch> ColorSwatches() const override;
  std::vector<const platform::Button*> DecalButtons() const override;

  // The chisel in hand as the index of the chisel button that gives it (-1 when none), and the
  // outline of the chisel each button gives.
  int chiselIndex() const;
  int chiselCount() const { return static_cast<int>(scene_.lathe.chisels.size()); }
  std::vector<glm::vec2> ChiselOutline(int index) const;
  // The target's profile (x, radius) over the wood, as its projection draws it on the lathe
  // (empty outside the Turn stage).
  std::vector<glm::vec2> TargetProfile() const;
  float blankRadius() const { return scene_.lathe.wood->height; }

  // The numbers the texts show: the level's, the results' accuracy and reward (0 when none).
  int level() const;
  int accuracyPercent() const;
  int reward() const;
  // The results offer the next level (a pass) rather than another try.
  bool offersNextLevel() const;

  const StateMachineScene& scene() const { return scene_; }

 private:
  StateMachineScene scene_;
};

}  // namespace spindle::autoplay
