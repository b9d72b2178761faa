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
  // the two pieces: the two measures on the upper row, the record under them.
  platform::Image* chip =
      kit.Panel(panel, "Breakdown", {{0.5f, 0}, {0, 1060}, {1000, 160}}, ui::kDark);
  platform::Transform& row = chip->transform();
  auto* view = chip->gameObject().AddComponent<ScoreBreakdownView>();
  kit.Panel(row, "OverSwatch", {{0, 0.5f}, {50, 36}, {44, 44}}, kOverCutColor);
  view->textOver =
      kit.Label(row, "TextOver", "", {{0, 0.5f}, {290, 36}, {390, 60}}, 36, ui::kCream, false);
  kit.Panel(row, "UnderSwatch", {{0, 0.5f}, {530, 36}, {44, 44}}, kUnderCutColor);
  view->textUnder =
      kit.Label(row, "TextUnder", "", {{0, 0.5f}, {770, 36}, {390, 60}}, 36, ui::kCream, false);
  // Each measure starts at its swatch.
  view->textOver->alignment = view->textUnder->alignment = platform::TextAnchor::MiddleLeft;
  view->textBest =
      kit.Label(row, "TextBest", "", {{0.5f, 0.5f}, {0, -40}, {940, 60}}, 38, ui::kGold, true);
  return view;
}

}  // namespace spindle
