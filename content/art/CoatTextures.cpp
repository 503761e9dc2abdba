/*
 * Paints coat textures pixel by pixel from a style and a seed, and serves the player's coats and
 * their menu icons from caches. BuildCoatTexture blends the base colour toward the marking by the
 * amount MarkingAt gives, then shades the result with fur noise. The player's functions look up
 * one fixed table by index, and textures are built on first request. An icon is sampled from its
 * finished coat, so asking for an icon also builds the coat.
 */
#include "content/art/CoatTextures.h"

#include <cmath>
#include <map>

#include "content/art/ArtRng.h"
#include "content/art/Noise.h"

namespace Quorvane::Art {

using engine::Color;

namespace {

// In a 64 pixel texture the block starts at 60/64 = 0.9375. kPlainCornerUV, 0.985, lands at pixel
// 63.04, far enough inside that bilinear sampling blends white pixels only.
constexpr int kPlainCorner = 4;  // pixels of the white block in the top-right corner

// Alpha is forced to 1, and a factor above 1 brightens only until a channel reaches 1.
Color Shade(const Color& c, float k) {
  return {engine::math::Clamp01(c.r * k), engine::math::Clamp01(c.g * k), engine::math::Clamp01(c.b * k), 1};
}

// How much of the marking colour covers a pixel (0..1), per pattern.
float MarkingAt(const CoatStyle& style, float u, float v, std::uint32_t seed,
                const std::vector<engine::Vector3>& spots) {
  switch (style.pattern) {
    case CoatPattern::Plain:
      return 0;
    case CoatPattern::Gradient:
      // The edges run from high to low, so the marking is full near the feet and fades out by v =
      // 0.55.
      return SmoothStep(0.55f, 0.15f, v);
    case CoatPattern::Striped: {
      // Narrow dark bands across the body that wobble and thin out toward the belly.
      float wobble = ValueNoise(v * 4.f, u * 3.f, seed) * 0.025f;
      // Fourteen cycles fit between tail and nose. The next line keeps only the upper part of each
      // wave, which makes the bands narrower than the gaps.
      float s = std::sin((u + wobble) * 2.f * 3.14159265f * 14.f);
      return SmoothStep(0.45f, 0.75f, s) * SmoothStep(0.1f, 0.35f, v);
    }
    case CoatPattern::Spotted: {
      float best = 0;
      for (const auto& s : spots) {
        // Scaling v by 0.8 stretches each spot to 1.25 times its radius in height.
        float d = std::hypot(u - s.x, (v - s.y) * 0.8f);
        // The strongest spot wins instead of a sum, so overlapping spots never exceed full cover.
        best = std::max(best, SmoothStep(s.z, s.z * 0.6f, d));
      }
      return best;
    }
  }
  return 0;
}

}  // namespace

std::shared_ptr<engine::Texture> BuildCoatTexture(const CoatStyle& style, std::uint32_t seed, std::string name) {
  const int n = kCoatTextureSize;
  auto texture = std::make_shared<engine::Texture>(n, n, std::move(name));
  // Repeating would let filtering at the borders mix in the opposite edge, including the white
  // corner.
  texture->SetWrapMode(engine::WrapMode::Clamp);
  std::vector<engine::Vector3> spots;  // u, v, radius
  if (style.pattern == CoatPattern::Spotted) {
    // The braces below evaluate left to right, so the draws are always u, v, radius, and a seed
    // gives the same spots each time. Centres fall at v from about 0.43 to 0.92.
    ArtRng rng(seed * 31u + 7u);
    // Spots on a jittered grid over the back and flanks, none on the belly.
    for (int gy = 0; gy < 4; ++gy)
      for (int gx = 0; gx < 8; ++gx)
        spots.push_back({(static_cast<float>(gx) + 0.25f + rng.Value() * 0.5f) / 8.f,
                         0.4f + (static_cast<float>(gy) + 0.25f + rng.Value() * 0.5f) / 4.f * 0.55f,
                         rng.Range(0.035f, 0.055f)});
  }
  std::vector<engine::Color32> pixels(static_cast<size_t>(n) * n);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const float size = static_cast<float>(n);
      // Sampled at pixel centres: x = 0 gives u = 0.5/64.
      float u = (static_cast<float>(x) + 0.5f) / size, v = (static_cast<float>(y) + 0.5f) / size;
      Color c;
      // The corner skips both marking and fur noise, so it stays exactly white whatever the style.
      if (x >= n - kPlainCorner && y >= n - kPlainCorner) {
        c = Color::White();
      } else {
        float fur = 1.f + FractalNoise(u * 16.f, v * 16.f, seed, 2) * 0.08f;
        c = Shade(Color::Lerp(style.base, style.marking, MarkingAt(style, u, v, seed, spots)), fur);
      }
      pixels[static_cast<size_t>(y) * n + x] = engine::Color32::From(c);
    }
  texture->SetPixels32(pixels);
  texture->Apply();
  return texture;
}

namespace {

struct PlayerCoat {
  std::string_view name;
  CoatStyle style;
};

// The position here is the coat's index and also feeds its seed, so moving an entry changes its
// index and its noise.
constexpr PlayerCoat kPlayerCoats[] = {
    {"coat_fawn", {CoatPattern::Plain, {0.76f, 0.58f, 0.38f, 1}, {0.76f, 0.58f, 0.38f, 1}}},
    {"coat_grey_wolf", {CoatPattern::Gradient, {0.45f, 0.46f, 0.48f, 1}, {0.86f, 0.85f, 0.82f, 1}}},
    {"coat_snow", {CoatPattern::Plain, {0.95f, 0.95f, 0.97f, 1}, {0.95f, 0.95f, 0.97f, 1}}},
    {"coat_tiger_stripes", {CoatPattern::Striped, {0.90f, 0.52f, 0.16f, 1}, {0.12f, 0.09f, 0.07f, 1}}},
    {"coat_night_spots", {CoatPattern::Spotted, {0.14f, 0.16f, 0.30f, 1}, {0.85f, 0.88f, 1.0f, 1}}},
};
constexpr int kPlayerCoatCount = static_cast<int>(std::size(kPlayerCoats));

std::map<int, std::shared_ptr<engine::Texture>>& CoatCache() {
  static std::map<int, std::shared_ptr<engine::Texture>> cache;
  return cache;
}
std::map<int, std::shared_ptr<engine::Texture>>& IconCache() {
  static std::map<int, std::shared_ptr<engine::Texture>> cache;
  return cache;
}

}  // namespace

int PlayerCoatCount() { return kPlayerCoatCount; }

std::string_view PlayerCoatName(int index) {
  return index >= 0 && index < kPlayerCoatCount ? kPlayerCoats[index].name : std::string_view{};
}

// An index outside the table gives the default style, plain white.
CoatStyle PlayerCoatStyle(int index) {
  return index >= 0 && index < kPlayerCoatCount ? kPlayerCoats[index].style : CoatStyle{};
}

std::shared_ptr<engine::Texture> PlayerCoatTexture(int index) {
  if (index < 0 || index >= kPlayerCoatCount) return nullptr;
  // The map creates an empty slot on first use, and the reference lets the built texture be stored
  // straight into the cache.
  auto& slot = CoatCache()[index];
  if (!slot)
    slot = BuildCoatTexture(kPlayerCoats[index].style, 1000u + static_cast<std::uint32_t>(index),
                            std::string(kPlayerCoats[index].name));
  return slot;
}

std::shared_ptr<engine::Texture> PlayerCoatIcon(int index) {
  if (index < 0 || index >= kPlayerCoatCount) return nullptr;
  auto& slot = IconCache()[index];
  if (!slot) {
    // The middle of the flank, where the pattern shows best, with a dark frame.
    auto coat = PlayerCoatTexture(index);
    const int n = 32;
    slot = std::make_shared<engine::Texture>(n, n, std::string(kPlayerCoats[index].name) + "_icon");
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        // A border two pixels wide, leaving 28 by 28 for the swatch.
        bool frame = x < 2 || y < 2 || x >= n - 2 || y >= n - 2;
        Color c = frame ? Color{0.15f, 0.12f, 0.10f, 1}
                        : coat->GetPixelBilinear(0.25f + 0.5f * (static_cast<float>(x) + 0.5f) / static_cast<float>(n),
                                                 0.2f + 0.6f * (static_cast<float>(y) + 0.5f) / static_cast<float>(n));
        slot->SetPixel(x, y, c);
      }
    slot->Apply();
  }
  return slot;
}

std::shared_ptr<engine::Texture> CoatTextureByName(std::string_view name) {
  for (int i = 0; i < kPlayerCoatCount; ++i) {
    if (kPlayerCoats[i].name == name) return PlayerCoatTexture(i);
    // The 5 is the length of "_icon". Testing the total length first keeps both substr calls in
    // range: "coat_snow_icon" is 9 + 5 = 14 characters.
    if (name.size() == kPlayerCoats[i].name.size() + 5 &&
        name.substr(0, kPlayerCoats[i].name.size()) == kPlayerCoats[i].name &&
        name.substr(kPlayerCoats[i].name.size()) == "_icon")
      return PlayerCoatIcon(i);
  }
  return nullptr;
}

}  // namespace Quorvane::Art
