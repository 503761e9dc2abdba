#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class RenderTexture;

struct Color32 {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  bool operator==(const Color32&) const = default;
  static Color32 From(const Color& c);
  Color ToColor() const { return {r / 255.f, g / 255.f, b / 255.f, a / 255.f}; }
};

struct RectInt {
  int x = 0, y = 0, width = 0, height = 0;
};

enum class FilterMode { Point, Bilinear };
enum class WrapMode { Repeat, Clamp };

// An RGBA8 picture held as data. Row 0 is the bottom row, as texture coordinates run (v = 0 at the
// bottom). Pixel writes take effect on screen after Apply(), which bumps the version the windowed back
// end uploads by. Reads outside the picture wrap or clamp by the wrap mode; writes outside are ignored.
class Texture {
 public:
  // Throws std::invalid_argument for a size below 1 or above 8192 on a side.
  Texture(int width, int height, std::string name = "Texture");
  // A copy is a new texture with its own id.
  Texture(const Texture& other);
  Texture& operator=(const Texture&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  std::uint64_t id() const { return id_; }
  std::uint64_t version() const { return version_; }

  FilterMode filterMode() const { return filter_; }
  void SetFilterMode(FilterMode m) { filter_ = m, ++version_; }
  WrapMode wrapMode() const { return wrap_; }
  void SetWrapMode(WrapMode m) { wrap_ = m, ++version_; }

  void SetPixel(int x, int y, const Color& c) { SetPixel32(x, y, Color32::From(c)); }
  Color GetPixel(int x, int y) const { return GetPixel32(x, y).ToColor(); }
  void SetPixel32(int x, int y, Color32 c);
  Color32 GetPixel32(int x, int y) const;
  // Sampled at texture coordinates (0..1), blending the four nearest pixels.
  Color GetPixelBilinear(float u, float v) const;
  // Every pixel, bottom row first; the count must be width x height.
  void SetPixels32(const std::vector<Color32>& pixels);
  std::vector<Color32> GetPixels32() const;
  void Fill(const Color& c);

  // Copies a rectangle of the render texture's last read-back pixels to (destX, destY) here; parts that
  // fall outside either picture are skipped.
  void ReadPixels(const RenderTexture& source, const RectInt& rect, int destX, int destY);

  // Marks the pixels changed so the back end uploads them.
  void Apply() { ++version_; }

  // Raw RGBA bytes, bottom row first.
  const std::vector<std::uint8_t>& data() const { return data_; }

 private:
  int WrapCoord(int v, int size) const;

  int width_, height_;
  std::string name_;
  std::uint64_t id_;
  std::uint64_t version_ = 1;
  FilterMode filter_ = FilterMode::Bilinear;
  WrapMode wrap_ = WrapMode::Repeat;
  std::vector<std::uint8_t> data_;
};

}  // namespace engine
