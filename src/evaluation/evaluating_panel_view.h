#pragma once

namespace platform {
class Transform;
}  // namespace platform

namespace spindle {

class EvaluatingPanel;
class GamePlayController;
namespace ui {
class WidgetKit;
}

// Builds the results panel under `canvas` (an object with a root Canvas at the 1080x1920
// portrait reference resolution) and returns it, hidden: a clear backdrop that keeps touches
// off the scene, a card over the lower half of the screen with the accuracy in large figures,
// the accuracy bar, the cash reward and the controls (next, replay, triple cash; retry, skip),
// and confetti above the piece.
//
// Wired here: every field of the panel; next / replay / retry call the level flow's
// ButtonClicked_NextLevel / Replay / Retry; triple and skip call the panel; OnSkip starts the
// next level (PlayLevel). Left to the scene: EvaluateController::evaluatingPanel := the result
// (and the confetti's transform, at (0, 6, -2) under the canvas's transform by default, when
// the camera looks elsewhere).
EvaluatingPanel* BuildEvaluatingPanel(const ui::WidgetKit& kit, platform::Transform& canvas,
                                      GamePlayController& flow);

}  // namespace spindle
