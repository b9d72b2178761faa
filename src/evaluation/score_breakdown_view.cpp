/*
 * Builds a row of two colour swatches and three labels, and fills the labels with the figures of a
 * finished carve. The builder creates the labels empty and stores them in the view component,
 * which sits on the row's own object. Show later writes into whichever labels are set.
 */
#include "evaluation/score_breakdown_view.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/ui/image.h"
#include "presentation/ui_kit.h"

namespace spindle {

void ScoreBreakdownView::Show(float overArea, float underArea, float accuracyPercent, float best) {
  if (textOver) textOver->text = fmt::format("cut too deep {:.3f}", overArea);
  if (textUnder) textUnder->text = fmt::format("left on {:.3f}", underArea);
  if (!textBest) return;
  const int now = static_cast<int>(std::lround(accuracyPercent));
  // This test comes first because any positive score would beat a best of 0. The next one compares
  // unrounded values, so 80.4 against 80.2 is a new best although both round to 80.
  if (best <= 0)
    textBest->text = "FIRST TRY";
  else if (accuracyPercent > best)
    textBest->text = fmt::format("NEW BEST! was {}%", static_cast<int>(std::lround(best)));
  else
    textBest->text = fmt::format("BEST {}%", std::max(now, static_cast<int>(std::lround(best))));
}

ScoreBreakdownView* BuildScoreBreakdownView(const ui::WidgetKit& kit, platform::Transform& panel) {
  // Just above the card (whose top is 970 units up the 1920 of the reference screen), under
  // the two pieces.
  platform::Image* chip =
      kit.Panel(panel, "Breakdown", {{0.5f, 0}, {0, 1030}, {1000, 100}}, ui::kDark);
  platform::Transform& row = chip->transform();
  auto* view = chip->gameObject().AddComponent<ScoreBreakdownView>();
  kit.Panel(row, "OverSwatch", {{0, 0.5f}, {50, 0}, {44, 44}}, kOverCutColor);
  view->textOver =
      kit.Label(row, "TextOver", "", {{0, 0.5f}, {250, 0}, {350, 70}}, 36, ui::kCream, false);
  kit.Panel(row, "UnderSwatch", {{0, 0.5f}, {460, 0}, {44, 44}}, kUnderCutColor);
  view->textUnder =
      kit.Label(row, "TextUnder", "", {{0, 0.5f}, {610, 0}, {250, 70}}, 36, ui::kCream, false);
  view->textBest =
      kit.Label(row, "TextBest", "", {{1, 0.5f}, {-130, 0}, {250, 70}}, 36, ui::kGold, true);
  return view;
}

}  // namespace spindle
