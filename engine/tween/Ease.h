#pragma once

namespace engine {

// Easing curves: progress 0..1 in, eased progress out (0 at 0, 1 at 1; back and elastic overshoot).
enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InBack,
  OutBack,
  InOutBack,
  OutElastic,
  OutBounce,
};

float EaseValue(Ease ease, float t);

}  // namespace engine
