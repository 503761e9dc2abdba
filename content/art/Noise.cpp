/*
 * Makes noise by hashing the lattice corners around a point and blending them. FractalNoise layers
 * ValueNoise at rising frequency, each octave with its own seed. SmoothStep stands apart and uses
 * the same easing curve.
 */
#include "content/art/Noise.h"

#include <cmath>

#include "content/art/ArtRng.h"

namespace Quorvane::Art {

namespace {
float LatticeValue(int x, int z, std::uint32_t seed) {
  return static_cast<float>(HashCoords(x, z, seed) & 0xFFFFFF) / static_cast<float>(0x7FFFFF) - 1.f;
}
float Fade(float t) { return t * t * (3.f - 2.f * t); }
}  // namespace

float ValueNoise(float x, float z, std::uint32_t seed) {
  // Floor, not a plain cast, keeps the cells even below zero: x = -0.3 gives cell -1 and offset
  // 0.7.
  float fx = std::floor(x), fz = std::floor(z);
  int ix = static_cast<int>(fx), iz = static_cast<int>(fz);
  float tx = Fade(x - fx), tz = Fade(z - fz);
  float a = LatticeValue(ix, iz, seed), b = LatticeValue(ix + 1, iz, seed);
  float c = LatticeValue(ix, iz + 1, seed), d = LatticeValue(ix + 1, iz + 1, seed);
  float top = a + (b - a) * tx, bottom = c + (d - c) * tx;
  return top + (bottom - top) * tz;
}

float FractalNoise(float x, float z, std::uint32_t seed, int octaves) {
  float sum = 0, amplitude = 0.5f, frequency = 1, norm = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += ValueNoise(x * frequency, z * frequency, seed + static_cast<std::uint32_t>(i) * 101u) * amplitude;
    norm += amplitude;
    amplitude *= 0.5f;
    frequency *= 2.f;
  }
  // Four octaves weigh 0.9375 together; zero octaves give 0.
  return norm > 0 ? sum / norm : 0.f;
}

float SmoothStep(float edge0, float edge1, float x) {
  // Equal edges would divide by zero, so they make a hard step.
  if (edge0 == edge1) return x < edge0 ? 0.f : 1.f;
  float t = (x - edge0) / (edge1 - edge0);
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  return t * t * (3.f - 2.f * t);
}

}  // namespace Quorvane::Art
