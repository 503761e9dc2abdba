/*
 * Draws all its numbers from one 64-bit Mersenne Twister, seeded from the system on first use
 * until InitState reseeds it. Because the state is shared, an extra draw anywhere shifts the
 * numbers that follow it.
 */
#include "engine/core/Random.h"

#include <cmath>
#include <random>

namespace engine {
namespace {
std::mt19937_64& Generator() {
  static std::mt19937_64 gen{std::random_device{}()};
  return gen;
}
// 24 random bits over 2^24 reaches 1.0 exactly, so both ends of a float range can come out.
float Unit() { return static_cast<float>(Generator()() >> 40) / static_cast<float>((1u << 24) - 1); }
}  // namespace

void Random::InitState(std::uint64_t seed) { Generator().seed(seed); }

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  // The distribution includes both its bounds, hence the minus one.
  std::uniform_int_distribution<int> dist(min, maxExclusive - 1);
  return dist(Generator());
}

float Random::Range(float min, float max) { return min + (max - min) * Unit(); }

float Random::value() { return Unit(); }

Vector2 Random::insideUnitCircle() {
  float angle = Unit() * 6.2831853f;
  // The square root spreads points evenly by area; a plain radius would crowd them at the centre.
  float r = std::sqrt(Unit());
  return {std::cos(angle) * r, std::sin(angle) * r};
}

Vector3 Random::onUnitSphere() {
  float z = Range(-1.f, 1.f);
  float angle = Unit() * 6.2831853f;
  float r = std::sqrt(std::fmax(0.f, 1 - z * z));
  return {r * std::cos(angle), r * std::sin(angle), z};
}

// The cube root does the same for volume.
Vector3 Random::insideUnitSphere() { return onUnitSphere() * std::cbrt(Unit()); }

}  // namespace engine
