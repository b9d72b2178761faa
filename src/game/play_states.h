#pragma once

#include <memory>

#include "game/play_state.h"
#include "painting/painter.h"
#include "painting/painting_controller.h"
#include "platform/render/color.h"
#include "platform/render/render_texture.h"
#include "platform/render/texture2d.h"
#include "platform/routine/routine.h"
#include "platform/scene/game_object.h"

namespace spindle {

// Carving: the wood spins and the target's projections show over it.
class TurningState : public PlayState {
 public:
  using PlayState::PlayState;
  platform::Ref<platform::GameObject> targetGo, targetProjGo, patternProjGo_1, patternProjGo_2;
  platform::Ref<platform::Transform> targetTransform, chiselSpawnTransform;

  void Enter() override;
  void Exit() override;
  void Update() override;
  void Reset() override;  // a fresh blank

  // Puts a chisel made from `chiselTemplate` where the old one was (or at the spawn point);
  // keeps the one in use when it came from the same template.
  void ReplaceChisel(const platform::GameObject& chiselTemplate);
  platform::GameObject* chisel() const { return chiselGo.get(); }

 private:
  platform::Ref<platform::GameObject> chiselGo;
};

// The colour phase: input waits until the piece has turned upright.
class ColorPaintingState : public PlayState {
 public:
  using PlayState::PlayState;
  platform::Ref<PaintingController> target;
  platform::Ref<Painter> painter;
  platform::Ref<platform::Transform> targetTransform;

  void Enter() override;
  void Exit() override;
  void Update() override;
  void Reset() override;  // wipes the colour paint

  void ChangePainterColor(platform::Color color) { painter->SetColor(color); }

 private:
  platform::Routine Arrive();
  platform::RoutineHandle arrival_;  // stopped when the state is left early
};

class DecalPaintingState : public PlayState {
 public:
  using PlayState::PlayState;
  platform::Ref<PaintingController> target;
  platform::Ref<Painter> painter;
  platform::Ref<platform::Transform> targetTransform;
  std::shared_ptr<platform::RenderTexture> colorTexture;  // released on exit when set

  void Enter() override;
  void Exit() override;
  void Update() override;
  void Reset() override {}

  void ChangeDecalTexture(std::shared_ptr<platform::Texture2D> texture) {
    painter->SetTexture(std::move(texture));
  }
};

// Scores the piece with the threshold accuracy and pays a pass.
class EvaluatingState : public PlayState {
 public:
  using PlayState::PlayState;
  platform::Ref<platform::GameObject> target, patternProjectionGo;

  // Strictly above this accuracy the piece passes.
  static constexpr float kPassAccuracy = 0.2f;
  static constexpr float kRewardPerAccuracy = 500;
  static bool Passes(float accuracy) { return accuracy > kPassAccuracy; }
  // Accuracy × 500, a half to the even neighbour.
  static int32_t Reward(float accuracy);

  void Enter() override;
  void Exit() override;
  void Update() override;
  void Reset() override {}

  bool PlayerPassed() const { return playerPassed_; }
  // Once the accuracy is known: pays a pass, or offers a retry.
  void Judge(float accuracy);

 private:
  platform::Routine Score();
  platform::RoutineHandle scoring_;
  bool playerPassed_ = false;
  bool rotateTarget_ = false;
};

}  // namespace spindle
