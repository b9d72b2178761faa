#pragma once

#include "scenes/game_scene.h"

namespace spindle {

// Sees, from one frame to the next, a level of the game scene start (its Turn stage begins)
// and end (its evaluation begins, when the piece is final).
class LevelWatch {
 public:
  enum class Change { None, Started, Ended };

  explicit LevelWatch(const GameScene& game) : game_(game) {}

  // What changed since the last look.
  Change Look() {
    const bool turning =
        GamePlayController::state(game_.flow->engine()) == GamePlayController::State::Turn;
    const bool evaluating = game_.evaluation->isActiveAndEnabled();
    Change change = Change::None;
    if (turning && !wasTurning_) change = Change::Started;
    else if (evaluating && !wasEvaluating_) change = Change::Ended;
    wasTurning_ = turning;
    wasEvaluating_ = evaluating;
    return change;
  }

  // The scene's state a level starts from and a replay must start from too.
  int chisel() const {
    for (size_t i = 0; i < game_.turning->chisels.size(); ++i)
      if (game_.turning->chisels[i].get() == game_.turning->currentChisel())
        return static_cast<int>(i);
    return 0;
  }

 private:
  GameScene game_;
  bool wasTurning_ = false;
  bool wasEvaluating_ = false;
};

}  // namespace spindle
