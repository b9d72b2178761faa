#pragma once

#include "platform/render/color.h"
#include "platform/scene/component.h"
#include "platform/ui/text.h"

namespace platform {
class Transform;
}

namespace spindle {

namespace ui {
class WidgetKit;
}

// Colours of the two ways a carve misses its target, on the silhouette and in the legend.
inline constexpr platform::Color kOverCutColor{0.93f, 0.24f, 0.30f, 0.85f};   // cut too deep
inline constexpr platform::Color kUnderCutColor{0.20f, 0.48f, 0.96f, 0.85f};  // left on

// The results' legend: what each colour on the target's silhouette means with its area, and
// the player's best accuracy on this level beside this one.
class ScoreBreakdownView : public platform::Component {
 public:
  platform::Ref<platform::Text> textOver;
  platform::Ref<platform::Text> textUnder;
  platform::Ref<platform::Text> textBest;

  // `best` is the best accuracy before this one (0: the first time).
  void Show(float overArea, float underArea, float accuracyPercent, float best);
};

// The legend under the two pieces, above the results card; it shows and fades with the panel
// whose root is `panel`.
ScoreBreakdownView* BuildScoreBreakdownView(const ui::WidgetKit& kit, platform::Transform& panel);

}  // namespace spindle
