/*
 * Paints the round touch-control pictures pixel by pixel and hands them out as sprites. Each icon
 * maps to a Look: three colours plus a coverage test for the symbol. Paint samples that test on a
 * fine grid and averages the colours into a texture. A sprite request asks the texture library
 * first, so painting happens only when no texture has that name.
 */
#include "game/controls/ControlIcons.h"

#include <cmath>
#include <functional>
#include <memory>

#include "engine/render/Texture.h"
#include "engine/render/TextureLibrary.h"

namespace Quorvane::Game::Controls {
namespace {

using engine::Color;
constexpr int kSize = 128;
constexpr int kSamples = 4;  // per pixel side: smooth edges without a rasterizer

// Coverage tests over the square x, y in -1..1, y up.
using Shape = std::function<bool(float x, float y)>;

float Length(float x, float y) { return std::sqrt(x * x + y * y); }

// Distance from (x, y) to the segment a-b.
float ToSegment(float x, float y, float ax, float ay, float bx, float by) {
  const float dx = bx - ax, dy = by - ay;
  const float t = std::fmax(0.f, std::fmin(1.f, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)));
  return Length(x - ax - t * dx, y - ay - t * dy);
}

// Three claw slashes leaning right, thick in the middle and thin at the ends.
bool Claws(float x, float y) {
  for (float shift : {-0.3f, 0.f, 0.3f}) {
    const float ax = shift - 0.2f, ay = -0.45f, bx = shift + 0.2f, by = 0.45f;
    const float dx = bx - ax, dy = by - ay;
    // Left unclamped, so points beyond either end can be skipped and the slash stops there. The
    // half-width is 0.01 at t = 0 and 1, and 0.095 at t = 0.5.
    const float t = ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy);
    if (t < 0 || t > 1) continue;
    if (ToSegment(x, y, ax, ay, bx, by) < 0.085f * std::sin(3.14159f * t) + 0.01f) return true;
  }
  return false;
}

// An arrow pointing up over a short bar: leave the ground.
bool JumpArrow(float x, float y) {
  // The head narrows from a half-width of 0.45 at y = 0.05 to nothing at 0.55. The shaft runs up
  // to 0.1, inside the head, so no gap shows.
  const bool head = y > 0.05f && y < 0.55f && std::abs(x) < (0.55f - y) * 0.9f;
  const bool shaft = std::abs(x) < 0.13f && y > -0.3f && y <= 0.1f;
  const bool ground = std::abs(x) < 0.42f && y > -0.56f && y < -0.42f;
  return head || shaft || ground;
}

// Two chevrons pointing up: faster forward.
bool Chevrons(float x, float y) {
  for (float shift : {-0.3f, 0.15f}) {
    // The stroke's middle falls from v = 0.35 at x = 0 to -0.01 at |x| = 0.45, which puts the two
    // tips around y = 0.05 and 0.5.
    const float v = y - shift;
    if (std::abs(x) < 0.45f && std::abs(v - (0.35f - std::abs(x) * 0.8f)) < 0.11f) return true;
  }
  return false;
}

// A plain disc needs a shape too, one that returns false: Paint calls it inside the rim, and an
// empty std::function throws when called.
struct Look {
  Color plate;  // the disc, see-through so the world shows
  Color rim;
  Color symbol;
  Shape shape;
  float rimFrom = 0.88f;  // radius where the rim starts
};

Look LookOf(ControlIcon icon) {
  const Color plate{0.08f, 0.09f, 0.12f, 0.45f}, rim{1, 1, 1, 0.75f}, white{1, 1, 1, 0.95f};
  switch (icon) {
    case ControlIcon::Attack:
      return {{0.55f, 0.12f, 0.1f, 0.55f}, rim, white, Claws};
    case ControlIcon::Jump:
      return {plate, rim, white, JumpArrow};
    case ControlIcon::Sprint:
      return {{0.1f, 0.35f, 0.2f, 0.5f}, rim, white, Chevrons};
    case ControlIcon::StickRing:
      return {{0.08f, 0.09f, 0.12f, 0.25f}, {1, 1, 1, 0.55f}, white, [](float, float) { return false; }, 0.93f};
    case ControlIcon::StickKnob:
      return {{0.95f, 0.95f, 0.95f, 0.6f}, {1, 1, 1, 0.85f}, white, [](float, float) { return false; }, 0.85f};
  }
  return {plate, rim, white, [](float, float) { return false; }};
}

std::shared_ptr<engine::Texture> Paint(const std::string& name, const Look& look) {
  auto texture = std::make_shared<engine::Texture>(kSize, kSize, name);
  texture->SetFilterMode(engine::FilterMode::Bilinear);
  texture->SetWrapMode(engine::WrapMode::Clamp);
  for (int py = 0; py < kSize; ++py)
    for (int px = 0; px < kSize; ++px) {
      Color sum{0, 0, 0, 0};
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx) {
          // Samples sit at the centres of a 4 x 4 grid in the pixel: px = 0, sx = 0 gives x =
          // -0.998. Row 0 is the bottom of the shapes.
          const float x = (px + (sx + 0.5f) / kSamples) / kSize * 2 - 1;
          const float y = (py + (sy + 0.5f) / kSamples) / kSize * 2 - 1;
          const float r = Length(x, y);
          if (r > 1) continue;
          const Color c = r > look.rimFrom ? look.rim : look.shape(x, y) ? look.symbol : look.plate;
          // Premultiplied while summing, so edges blend into the clear corners without a dark fringe.
          sum.r += c.r * c.a, sum.g += c.g * c.a, sum.b += c.b * c.a, sum.a += c.a;
        }
      const float n = kSamples * kSamples;
      // Alpha is averaged over all 16 samples, while the colour is divided by the summed alpha to
      // undo the premultiplying. Eight white rim samples of alpha 0.75 sum to 6: alpha 0.375,
      // colour still 1.
      Color c{0, 0, 0, sum.a / n};
      if (sum.a > 0) c.r = sum.r / sum.a, c.g = sum.g / sum.a, c.b = sum.b / sum.a;
      texture->SetPixel(px, py, c);
    }
  texture->Apply();
  return texture;
}

}  // namespace

std::string ControlIconName(ControlIcon icon) {
  switch (icon) {
    case ControlIcon::Attack:
      return "icon_control_attack";
    case ControlIcon::Jump:
      return "icon_control_jump";
    case ControlIcon::Sprint:
      return "icon_control_sprint";
    case ControlIcon::StickRing:
      return "icon_control_stick_ring";
    case ControlIcon::StickKnob:
      return "icon_control_stick_knob";
  }
  return "icon_control";
}

// The name is both the library key and the sprite's link to its texture, so two icons sharing a
// name would show the same picture.
engine::Sprite ControlIconSprite(ControlIcon icon) {
  const std::string name = ControlIconName(icon);
  std::shared_ptr<engine::Texture> texture = engine::TextureLibrary::Find(name);
  if (!texture) {
    texture = Paint(name, LookOf(icon));
    engine::TextureLibrary::Register(texture);
  }
  engine::Sprite sprite;
  sprite.name = sprite.textureName = name;
  sprite.rect = {0, 0, static_cast<float>(kSize), static_cast<float>(kSize)};
  return sprite;
}

}  // namespace Quorvane::Game::Controls
