#pragma once
#include <cstdint>

namespace Quorvane::Art {

// Smooth value noise in [-1, 1] on a unit lattice, the same for the same seed everywhere.
float ValueNoise(float x, float z, std::uint32_t seed);
// Several octaves of value noise, each twice as fine and half as strong; about [-1, 1].
float FractalNoise(float x, float z, std::uint32_t seed, int octaves = 4);
float SmoothStep(float edge0, float edge1, float x);

}  // namespace Quorvane::Art
