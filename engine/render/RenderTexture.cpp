/*
 * Implements the pixel store of a render target, four bytes to a pixel. The store stays empty
 * until something fills it, and reads allow for that.
 */
#include "engine/render/RenderTexture.h"

#include <stdexcept>

#include "engine/core/AssetId.h"

namespace engine {

// The message uses the member name_ because the parameter has already been moved from.
RenderTexture::RenderTexture(int width, int height, int depthBits, std::string name)
    : width_(width), height_(height), depth_(depthBits), name_(std::move(name)), id_(NextAssetId()) {
  if (width < 1 || height < 1 || width > 8192 || height > 8192)
    throw std::invalid_argument("RenderTexture '" + name_ + "': size " + std::to_string(width) + "x" +
                                std::to_string(height) + " is outside 1..8192");
}

Color32 RenderTexture::GetPixel32(int x, int y) const {
  // Before the first fill, or outside the picture, the answer is transparent black.
  if (pixels_.empty() || x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
  // In a picture 4 wide, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
  const std::uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

// Leaves renderCount_ alone; the caller marks the render.
void RenderTexture::FillPixels(const Color& c) {
  Color32 b = Color32::From(c);
  pixels_.resize(static_cast<size_t>(width_) * height_ * 4);
  for (size_t i = 0; i < pixels_.size(); i += 4)
    pixels_[i] = b.r, pixels_[i + 1] = b.g, pixels_[i + 2] = b.b, pixels_[i + 3] = b.a;
}

}  // namespace engine
