#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

// A picture a camera renders into. The windowed back end draws into its own buffer and, when a camera
// targeting this is rendered with Camera::Render(), reads the result back into pixels(); the headless
// back end fills pixels() with the camera's clear colour. UI raw images can show it directly.
class RenderTexture {
 public:
  // Throws std::invalid_argument for a size below 1 or above 8192 on a side.
  RenderTexture(int width, int height, int depthBits = 24, std::string name = "RenderTexture");
  RenderTexture(const RenderTexture&) = delete;
  RenderTexture& operator=(const RenderTexture&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  int depth() const { return depth_; }
  const std::string& name() const { return name_; }
  std::uint64_t id() const { return id_; }

  // RGBA8 bytes, bottom row first, as of the last read-back.
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  Color32 GetPixel32(int x, int y) const;
  // Back ends write the read-back result here.
  std::vector<std::uint8_t>& MutablePixels() { return pixels_; }
  void FillPixels(const Color& c);
  // Counts renders, so a UI picture knows when its contents changed.
  std::uint64_t renderCount() const { return renderCount_; }
  void MarkRendered() { ++renderCount_; }

 private:
  int width_, height_, depth_;
  std::string name_;
  std::uint64_t id_;
  std::uint64_t renderCount_ = 0;
  std::vector<std::uint8_t> pixels_;
};

}  // namespace engine
