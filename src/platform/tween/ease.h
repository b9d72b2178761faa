#pragma once

namespace platform {

// Easing curves of tweens (Robert Penner's set). OutQuad is the default of every tween.
enum class Ease {
  Linear,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InSine, OutSine, InOutSine,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

// The eased fraction for `t` in [0, 1]: 0 at 0 and 1 at 1 (back and elastic overshoot between).
float Evaluate(Ease ease, float t);

}  // namespace platform
