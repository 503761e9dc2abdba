// The application icon, drawn by the game's own art: the player's animal in its first coat, seen from the
// front and a little from the side, on a round-cornered meadow tile. The build runs it to make the icons
// it installs.
//   quorvane_icon OUTDIR SIZE...   writes OUTDIR/SIZExSIZE/apps/quorvane.png for each size (16 to 1024)
// Bad usage exits with 2, a file that cannot be written with 1.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <limits>
#include <string>
#include <vector>

#include "content/art/AnimalModel.h"
#include "content/art/Wearables.h"
#include "engine/core/Math.h"
#include "engine/face/window/WindowFace.h"

namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

constexpr int kSupersample = 4;  // samples per pixel along each side, for smooth edges

struct Picture {
  int size;
  std::vector<Color> pixels;  // top row first
  std::vector<float> depth;
  explicit Picture(int n)
      : size(n),
        pixels(static_cast<size_t>(n) * n, Color{0, 0, 0, 0}),
        depth(pixels.size(), std::numeric_limits<float>::infinity()) {}
  Color& At(int x, int y) { return pixels[static_cast<size_t>(y) * size + x]; }
};

Color Mix(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// The tile: sky above a low hill of grass, inside a square with round corners (clear outside).
void DrawTile(Picture& p) {
  const float n = static_cast<float>(p.size), radius = 0.18f * n;
  for (int y = 0; y < p.size; ++y)
    for (int x = 0; x < p.size; ++x) {
      const float fx = static_cast<float>(x) + 0.5f, fy = static_cast<float>(y) + 0.5f;
      const float dx = std::max({radius - fx, fx - (n - radius), 0.f});
      const float dy = std::max({radius - fy, fy - (n - radius), 0.f});
      if (dx * dx + dy * dy > radius * radius) continue;
      const float hill = n * (0.66f + 0.05f * std::cos(fx / n * 3.2f));
      p.At(x, y) = fy < hill
                       ? Mix(Color{0.45f, 0.70f, 0.95f, 1}, Color{0.82f, 0.92f, 0.98f, 1}, fy / hill)
                       : Mix(Color{0.42f, 0.68f, 0.30f, 1}, Color{0.28f, 0.50f, 0.20f, 1}, (fy - hill) / (n - hill));
    }
}

// The animal's mesh in its rest pose, lit from the upper left, its coat sampled at each covered sample.
void DrawAnimal(Picture& p) {
  const auto look = Quorvane::Art::PlayerLook(0);
  const auto mesh = Quorvane::Art::AnimalMesh(look.species);
  const auto coat = Quorvane::Art::CoatTextureFor(look);
  const engine::Matrix4 turn = glm::rotate(engine::Matrix4(1), glm::radians(12.f), Vector3(1, 0, 0)) *
                               glm::rotate(engine::Matrix4(1), glm::radians(-35.f), Vector3(0, 1, 0));
  std::vector<Vector3> at, normal;
  Vector3 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
  for (int i = 0; i < mesh->vertexCount(); ++i) {
    at.push_back(Vector3(turn * engine::Vector4(mesh->vertices()[i], 1)));
    normal.push_back(glm::normalize(Vector3(turn * engine::Vector4(mesh->normals()[i], 0))));
    low = glm::min(low, at.back());
    high = glm::max(high, at.back());
  }
  // Fit the animal into the lower middle of the tile, feet on the grass.
  const float n = static_cast<float>(p.size);
  const float scale = 0.74f * n / std::max(high.x - low.x, high.y - low.y);
  const Vector2 centre(n * 0.5f, n * 0.86f);
  auto screen = [&](const Vector3& v) {
    return Vector3(centre.x + (v.x - (low.x + high.x) * 0.5f) * scale, centre.y - (v.y - low.y) * scale, -v.z);
  };
  const Vector3 light = glm::normalize(Vector3(-0.4f, 0.7f, 0.6f));
  const auto& tris = mesh->triangles();
  for (size_t t = 0; t + 2 < tris.size(); t += 3) {
    const std::uint32_t ids[3] = {tris[t], tris[t + 1], tris[t + 2]};
    const Vector3 a = screen(at[ids[0]]), b = screen(at[ids[1]]), c = screen(at[ids[2]]);
    const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (std::abs(area) < 1e-9f) continue;
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
    const int x1 = std::min(p.size - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
    const int y1 = std::min(p.size - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
        const float w0 = ((b.x - px) * (c.y - py) - (b.y - py) * (c.x - px)) / area;
        const float w1 = ((c.x - px) * (a.y - py) - (c.y - py) * (a.x - px)) / area;
        const float w2 = 1 - w0 - w1;
        if (w0 < 0 || w1 < 0 || w2 < 0) continue;
        const float z = w0 * a.z + w1 * b.z + w2 * c.z;
        float& depth = p.depth[static_cast<size_t>(y) * p.size + x];
        if (z >= depth) continue;
        depth = z;
        const Vector3 nrm = glm::normalize(w0 * normal[ids[0]] + w1 * normal[ids[1]] + w2 * normal[ids[2]]);
        const Vector2 uv = w0 * mesh->uv()[ids[0]] + w1 * mesh->uv()[ids[1]] + w2 * mesh->uv()[ids[2]];
        Color tint = Color::White();
        if (!mesh->colors().empty()) {
          const Color &c0 = mesh->colors()[ids[0]], &c1 = mesh->colors()[ids[1]], &c2 = mesh->colors()[ids[2]];
          tint = {w0 * c0.r + w1 * c1.r + w2 * c2.r, w0 * c0.g + w1 * c1.g + w2 * c2.g,
                  w0 * c0.b + w1 * c1.b + w2 * c2.b, 1};
        }
        const Color fur = coat->GetPixelBilinear(uv.x, uv.y);
        const float shade = 0.45f + 0.65f * std::max(0.f, glm::dot(nrm, light));
        p.At(x, y) = {std::min(1.f, fur.r * tint.r * shade), std::min(1.f, fur.g * tint.g * shade),
                      std::min(1.f, fur.b * tint.b * shade), 1};
      }
  }
}

// Averages each block of samples into one pixel, alpha-weighted so clear corners do not darken edges.
std::vector<unsigned char> Downsample(const Picture& big, int size) {
  std::vector<unsigned char> rgba(static_cast<size_t>(size) * size * 4);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      Color sum{0, 0, 0, 0};
      for (int sy = 0; sy < kSupersample; ++sy)
        for (int sx = 0; sx < kSupersample; ++sx) {
          const Color& c = big.pixels[static_cast<size_t>(y * kSupersample + sy) * big.size + (x * kSupersample + sx)];
          sum = {sum.r + c.r * c.a, sum.g + c.g * c.a, sum.b + c.b * c.a, sum.a + c.a};
        }
      const float alpha = sum.a / (kSupersample * kSupersample);
      const float inv = sum.a > 0 ? 1 / sum.a : 0;
      unsigned char* out = &rgba[(static_cast<size_t>(y) * size + x) * 4];
      for (float v : {sum.r * inv, sum.g * inv, sum.b * inv, alpha})
        *out++ = static_cast<unsigned char>(std::lround(std::clamp(v, 0.f, 1.f) * 255));
    }
  return rgba;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: quorvane_icon OUTDIR SIZE...\n";
    return 2;
  }
  const std::filesystem::path out = argv[1];
  for (int i = 2; i < argc; ++i) {
    const std::string text = argv[i];
    const int size =
        text.find_first_not_of("0123456789") == std::string::npos && text.size() <= 4 ? std::stoi(text) : 0;
    if (size < 16 || size > 1024) {
      std::cerr << "quorvane_icon: a size is a whole number of pixels from 16 to 1024, got '" << text << "'\n";
      return 2;
    }
    Picture big(size * kSupersample);
    DrawTile(big);
    DrawAnimal(big);
    const auto rgba = Downsample(big, size);
    const auto folder = out / (text + "x" + text) / "apps";
    std::filesystem::create_directories(folder);
    std::string error;
    if (!engine::WindowFace::WritePng((folder / "quorvane.png").string(), size, size, rgba.data(), error)) {
      std::cerr << "quorvane_icon: " << error << "\n";
      return 1;
    }
  }
  return 0;
}
