/*
 * Stores a picture as a tightly packed array of four bytes per pixel and offers single-pixel,
 * whole-picture and filtered access to it. Reads pass through WrapCoord, so coordinates outside
 * the picture still find a pixel, while SetPixel32 drops such writes. The writing methods here
 * leave version_ alone; callers finish a batch of writes with Apply().
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/AssetId.h"
#include "engine/render/RenderTexture.h"

namespace engine {
namespace {
constexpr int kMaxSide = 8192;
// Clamping comes first so that bright values do not wrap around in the byte. 0.5 becomes 127.5 and
// rounds to 128.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(math::Clamp01(v) * 255.f)); }
void CheckSize(int w, int h, const std::string& name) {
  if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide)
    throw std::invalid_argument("Texture '" + name + "': size " + std::to_string(w) + "x" + std::to_string(h) +
                                " is outside 1..8192");
}
}  // namespace

Color32 Color32::From(const Color& c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

Texture::Texture(int width, int height, std::string name)
    : width_(width), height_(height), name_(std::move(name)), id_(NextAssetId()) {
  // Checked before the allocation, so a bad size throws without reserving memory. New pixels are
  // opaque white.
  CheckSize(width, height, name_);
  data_.assign(static_cast<size_t>(width) * height * 4, 255);
}

// The version is not copied: it starts again at 1 under the new id.
Texture::Texture(const Texture& o)
    : width_(o.width_),
      height_(o.height_),
      name_(o.name_),
      id_(NextAssetId()),
      filter_(o.filter_),
      wrap_(o.wrap_),
      data_(o.data_) {}

int Texture::WrapCoord(int v, int size) const {
  if (wrap_ == WrapMode::Clamp) return std::clamp(v, 0, size - 1);
  // The remainder of a negative number is negative in C++, so -1 in a width of 4 gives -1 and is
  // moved up to 3.
  int m = v % size;
  return m < 0 ? m + size : m;
}

void Texture::SetPixel32(int x, int y, Color32 c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  std::uint8_t* p = &data_[(static_cast<size_t>(y) * width_ + x) * 4];
  p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
}

Color32 Texture::GetPixel32(int x, int y) const {
  x = WrapCoord(x, width_), y = WrapCoord(y, height_);
  const std::uint8_t* p = &data_[(static_cast<size_t>(y) * width_ + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

Color Texture::GetPixelBilinear(float u, float v) const {
  // Pixel centres lie at half coordinates. With a width of 4, u = 0.5 gives fx = 1.5, an equal
  // blend of pixels 1 and 2. Rounding down rather than towards zero keeps tx within 0..1 left of
  // the first centre, where x0 is -1 and the wrap mode picks the pixel.
  float fx = u * width_ - 0.5f, fy = v * height_ - 0.5f;
  int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
  float tx = fx - x0, ty = fy - y0;
  Color a = Color::Lerp(GetPixel(x0, y0), GetPixel(x0 + 1, y0), tx);
  Color b = Color::Lerp(GetPixel(x0, y0 + 1), GetPixel(x0 + 1, y0 + 1), tx);
  return Color::Lerp(a, b, ty);
}

void Texture::SetPixels32(const std::vector<Color32>& pixels) {
  if (pixels.size() != static_cast<size_t>(width_) * height_)
    throw std::invalid_argument("Texture '" + name_ + "': SetPixels32 needs " + std::to_string(width_ * height_) +
                                " pixels, got " + std::to_string(pixels.size()));
  for (size_t i = 0; i < pixels.size(); ++i) {
    data_[i * 4] = pixels[i].r, data_[i * 4 + 1] = pixels[i].g;
    data_[i * 4 + 2] = pixels[i].b, data_[i * 4 + 3] = pixels[i].a;
  }
}

std::vector<Color32> Texture::GetPixels32() const {
  std::vector<Color32> out(static_cast<size_t>(width_) * height_);
  for (size_t i = 0; i < out.size(); ++i) out[i] = {data_[i * 4], data_[i * 4 + 1], data_[i * 4 + 2], data_[i * 4 + 3]};
  return out;
}

void Texture::Fill(const Color& c) {
  Color32 b = Color32::From(c);
  for (size_t i = 0; i < data_.size(); i += 4)
    data_[i] = b.r, data_[i + 1] = b.g, data_[i + 2] = b.b, data_[i + 3] = b.a;
}

void Texture::ReadPixels(const RenderTexture& source, const RectInt& rect, int destX, int destY) {
  if (source.pixels().empty()) return;  // never rendered
  for (int y = 0; y < rect.height; ++y)
    for (int x = 0; x < rect.width; ++x) {
      int sx = rect.x + x, sy = rect.y + y;
      // Only the source side is tested here, because SetPixel32 ignores destinations outside this
      // picture.
      if (sx < 0 || sy < 0 || sx >= source.width() || sy >= source.height()) continue;
      SetPixel32(destX + x, destY + y, source.GetPixel32(sx, sy));
    }
}

}  // namespace engine
