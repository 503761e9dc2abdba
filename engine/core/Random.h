#pragma once
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

// One seedable generator for the whole game, so a seeded run replays exactly.
class Random {
 public:
  static void InitState(std::uint64_t seed);
  // Integer in [min, maxExclusive); returns min when the range is empty.
  static int Range(int min, int maxExclusive);
  // Float in [min, max], both ends included.
  static float Range(float min, float max);
  static float value();  // [0, 1]
  static Vector2 insideUnitCircle();
  static Vector3 insideUnitSphere();
  static Vector3 onUnitSphere();
};

}  // namespace engine
