#include "game/GUIStarSprite.h"

#include <cmath>
#include <memory>

#include "engine/render/Texture.h"
#include "engine/render/TextureLibrary.h"

namespace Quorvane::Game {
namespace {

constexpr int kSize = 128;
constexpr const char* kName = "GuiStar";
constexpr float kPi = 3.14159265f;

// Inside a five-pointed star of outer radius 1 and inner radius 0.45, point up, centred on the origin.
bool InStar(float x, float y) {
  const float r = std::sqrt(x * x + y * y);
  if (r > 1) return false;
  // Fold the angle into one point's wedge, measured from the point's axis.
  const float wedge = 2 * kPi / 5;
  float a = std::atan2(x, y);  // 0 straight up
  a = std::fmod(std::fabs(a) + wedge / 2, wedge) - wedge / 2;
  a = std::fabs(a);
  // The edge runs from the point (radius 1, angle 0) to the notch (radius 0.45, half a wedge).
  const float inner = 0.45f;
  const float px = 0, py = 1;
  const float nx = inner * std::sin(wedge / 2), ny = inner * std::cos(wedge / 2);
  const float qx = r * std::sin(a), qy = r * std::cos(a);
  // Same side of the edge as the centre.
  const float cross = (nx - px) * (qy - py) - (ny - py) * (qx - px);
  const float centre = (nx - px) * (0 - py) - (ny - py) * (0 - px);
  return (cross > 0) == (centre > 0);
}

std::shared_ptr<engine::Texture> Paint() {
  auto texture = std::make_shared<engine::Texture>(kSize, kSize, kName);
  texture->SetFilterMode(engine::FilterMode::Bilinear);
  texture->SetWrapMode(engine::WrapMode::Clamp);
  const engine::Color gold{1, 0.82f, 0.2f, 1}, rim{0.75f, 0.5f, 0.05f, 1};
  for (int py = 0; py < kSize; ++py)
    for (int px = 0; px < kSize; ++px) {
      const float x = (px + 0.5f) / kSize * 2.1f - 1.05f, y = (py + 0.5f) / kSize * 2.1f - 1.05f;
      engine::Color c = engine::Color::Clear();
      if (InStar(x, y)) c = InStar(x * 1.12f, y * 1.12f) ? gold : rim;
      texture->SetPixel(px, py, c);
    }
  texture->Apply();
  return texture;
}

}  // namespace

std::string StarSpriteName() {
  if (!engine::TextureLibrary::Find(kName)) engine::TextureLibrary::Register(Paint());
  return kName;
}

}  // namespace Quorvane::Game
