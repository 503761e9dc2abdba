#pragma once
#include <cstdint>
#include <string_view>

namespace Quorvane::Art {

// The art's own generator (SplitMix64), kept apart from the game's shared Random so that building art never
// shifts the game's random sequence and the same seed always gives the same pictures.
class ArtRng {
 public:
  explicit ArtRng(std::uint64_t seed) : state_(seed) {}

  std::uint64_t NextBits() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // [0, 1)
  float Value() { return static_cast<float>(NextBits() >> 40) / static_cast<float>(1ull << 24); }
  float Range(float lo, float hi) { return lo + (hi - lo) * Value(); }
  // [lo, hiExclusive)
  int Range(int lo, int hiExclusive) {
    if (hiExclusive <= lo) return lo;
    return lo + static_cast<int>(NextBits() % static_cast<std::uint64_t>(hiExclusive - lo));
  }
  // Signed value in [-1, 1).
  float Signed() { return Value() * 2.f - 1.f; }

 private:
  std::uint64_t state_;
};

// A stable hash of grid coordinates and a seed, for noise that needs no stored table.
inline std::uint32_t HashCoords(int x, int y, std::uint32_t seed) {
  std::uint32_t h =
      seed * 0x27D4EB2Du ^ static_cast<std::uint32_t>(x) * 0x85EBCA6Bu ^ static_cast<std::uint32_t>(y) * 0xC2B2AE35u;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return h;
}

// FNV-1a of a name: the same number on every platform (std::hash is not).
inline std::uint32_t HashName(std::string_view name) {
  std::uint32_t h = 2166136261u;
  for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  return h;
}

}  // namespace Quorvane::Art
