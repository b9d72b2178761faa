#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "scenes/autoplay/lathe_view.h"
#include "scenes/game_scene.h"

namespace platform {
class Engine;
class Text;
}  // namespace platform

namespace spindle::autoplay {

// What a player sees of the game scene, and where on the screen: the controls that are shown,
// the chisel in hand, the target outline, the texts. Only looks; never changes the game.
class PlayerView : public LatheView {
 public:
  PlayerView(platform::Engine& engine, const GameScene& game);

  // Whether a settings switch shows its "on" face.
  bool SwitchOn(const platform::Button* toggle) const;

  const platform::Camera* camera() const override { return game_.camera; }
  const WoodShapeController* wood() const override { return game_.lathe.wood; }
  float brushPixels() const override;
  std::vector<Swatch> ColorSwatches() const override;
  std::vector<const platform::Button*> DecalButtons() const override;

  // The chisel shown on the lathe (-1 when none) and its position and outline.
  int chiselIndex() const;
  glm::vec2 chiselPosition() const override;
  std::vector<glm::vec2> ChiselOutline(int index) const;
  int chiselCount() const { return static_cast<int>(game_.lathe.chisels.size()); }
  platform::Button* chiselButton(int index) const;

  // The sponge on the lathe: shown or not, its place, its width, whether it is throwing dust
  // (it touches the wood), and its groups: how many it has sanded of how many.
  bool spongeShown() const;
  glm::vec2 spongePosition() const;
  float spongeWidth() const;
  bool spongeTouching() const;
  int sandedGroups() const;
  int spongeGroups() const;
  // Where the piece on the lathe begins and ends along the axis (world x).
  glm::vec2 pieceSpan() const;

  // The outline of the level's target, as its guide shows it (empty outside the Turn stage).
  std::vector<glm::vec2> TargetOutline() const;
  float blankRadius() const;

  // The level number in the title ("Level 3" gives 3; 0 when unreadable).
  int titleLevel() const;

  // The results panel: its controls and the figures it shows (null before it exists).
  const EvaluatingPanel* results() const;
  // The rate prompt's "later" answer, when the prompt is up.
  platform::Button* rateLater() const;
  // The full-screen advert (its close control is shown only while an advert is up).
  const AdvertOverlay* advert() const { return game_.advertOverlay; }
  // Whether the advert up is a rewarded video.
  bool videoShown() const;
  // The money the top bar shows, and whether coins are still flying into it.
  int shownMoney() const;
  bool coinsFlying() const;

  const GameScene& game() const { return game_; }

 private:
  GameScene game_;
  const platform::Text* title_ = nullptr;
  platform::Button* rateLater_ = nullptr;
};

// The first whole number in `text` ("87%" gives 87, "$ 174" gives 174); nothing without one.
std::optional<int> FirstNumber(const std::string& text);

}  // namespace spindle::autoplay
