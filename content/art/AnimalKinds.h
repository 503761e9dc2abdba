#pragma once
#include <array>
#include <string_view>

#include "content/art/CoatTextures.h"
#include "engine/core/Math.h"

namespace Quorvane::Art {

enum class Species { Wolf = 0, Fox = 1, Deer = 2, Boar = 3, Bear = 4, Hare = 5 };
inline constexpr int kSpeciesCount = 6;

// Body proportions of a species in metres, for an animal facing +Z and standing on y = 0.
struct SpeciesShape {
  std::string_view name;
  float bodyLength;             // pelvis to shoulders
  float legHeight;              // ground to the middle of the body
  float bodySide, bodyUp;       // torso half-width and half-height
  float chestRise;              // shoulders above the hips (a bear's hump, a hare's low front)
  float neckLength, neckPitch;  // pitch in degrees above level
  float neckRadius;
  float headLength, snoutLength, headRadius;
  float earLength, earWidth;
  float tailLength, tailRadius, tailDroop;  // droop in degrees below level
  float legRadius;
  float hindLegScale;  // hind legs thicker than the front ones (hares)
  bool hooves;
  bool antlers;
  bool tusks;
  CoatStyle coat;   // the species' own coat
  float walkSpeed;  // metres per second at which the gait cycle matches the stride
};

const SpeciesShape& ShapeOf(Species species);
std::string_view SpeciesName(Species species);
// Species by its name ("Wolf", "wolf"...); false when none matches.
bool SpeciesFromName(std::string_view name, Species& out);

}  // namespace Quorvane::Art
