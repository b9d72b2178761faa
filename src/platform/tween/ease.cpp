/*
 * Maps a curve's name and a time fraction to an eased fraction by calling Tweeny's easing
 * functions. The ends are settled first, so the curves see only what lies strictly between 0 and
 * 1.
 */
#include "platform/tween/ease.h"

#include <tweeny/easing.h>
#include <cstdint>  // Tweeny needs it before its own headers with g++ 12

namespace platform {

float Evaluate(Ease ease, float t) {
  // Every curve is 0 at 0 and 1 at 1, but the exponential ones only come near in floating
  // point (OutExpo gives 0.999 at 1): a finished fade would stop short of its alpha.
  if (t <= 0.0f) return 0.0f;
  // The circular curves rely on this too: InCirc is 1 - sqrt(1 - t * t), and the root has no real
  // value past 1.
  if (t >= 1.0f) return 1.0f;
  using e = tweeny::easing;
  // Running each curve from 0 to 1 makes its result the fraction itself, for the caller to scale:
  // at 0.5 InQuad gives 0.25 and OutQuad 0.75. There is no default case, so a compiler can warn
  // when a new enumerator is left out.
  switch (ease) {
    case Ease::Linear:
      return e::linear.run(t, 0.0f, 1.0f);
    case Ease::InQuad:
      return e::quadraticIn.run(t, 0.0f, 1.0f);
    case Ease::OutQuad:
      return e::quadraticOut.run(t, 0.0f, 1.0f);
    case Ease::InOutQuad:
      return e::quadraticInOut.run(t, 0.0f, 1.0f);
    case Ease::InCubic:
      return e::cubicIn.run(t, 0.0f, 1.0f);
    case Ease::OutCubic:
      return e::cubicOut.run(t, 0.0f, 1.0f);
    case Ease::InOutCubic:
      return e::cubicInOut.run(t, 0.0f, 1.0f);
    case Ease::InQuart:
      return e::quarticIn.run(t, 0.0f, 1.0f);
    case Ease::OutQuart:
      return e::quarticOut.run(t, 0.0f, 1.0f);
    case Ease::InOutQuart:
      return e::quarticInOut.run(t, 0.0f, 1.0f);
    case Ease::InSine:
      return e::sinusoidalIn.run(t, 0.0f, 1.0f);
    case Ease::OutSine:
      return e::sinusoidalOut.run(t, 0.0f, 1.0f);
    case Ease::InOutSine:
      return e::sinusoidalInOut.run(t, 0.0f, 1.0f);
    case Ease::InExpo:
      return e::exponentialIn.run(t, 0.0f, 1.0f);
    case Ease::OutExpo:
      return e::exponentialOut.run(t, 0.0f, 1.0f);
    case Ease::InOutExpo:
      return e::exponentialInOut.run(t, 0.0f, 1.0f);
    case Ease::InCirc:
      return e::circularIn.run(t, 0.0f, 1.0f);
    case Ease::OutCirc:
      return e::circularOut.run(t, 0.0f, 1.0f);
    case Ease::InOutCirc:
      return e::circularInOut.run(t, 0.0f, 1.0f);
    // Results may leave the 0 to 1 range here: InBack at 0.5 is about -0.088, so a tween first
    // moves away from its end.
    case Ease::InBack:
      return e::backIn.run(t, 0.0f, 1.0f);
    case Ease::OutBack:
      return e::backOut.run(t, 0.0f, 1.0f);
    case Ease::InOutBack:
      return e::backInOut.run(t, 0.0f, 1.0f);
    case Ease::InElastic:
      return e::elasticIn.run(t, 0.0f, 1.0f);
    case Ease::OutElastic:
      return e::elasticOut.run(t, 0.0f, 1.0f);
    case Ease::InOutElastic:
      return e::elasticInOut.run(t, 0.0f, 1.0f);
    case Ease::InBounce:
      return e::bounceIn.run(t, 0.0f, 1.0f);
    case Ease::OutBounce:
      return e::bounceOut.run(t, 0.0f, 1.0f);
    case Ease::InOutBounce:
      return e::bounceInOut.run(t, 0.0f, 1.0f);
  }
  // Reached only by a value outside the enum, which then eases linearly.
  return t;
}

}  // namespace platform
