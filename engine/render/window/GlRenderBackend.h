#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderBackend.h"
#include "engine/render/window/FontAtlas.h"
#include "engine/render/window/GlDevice.h"
#include "engine/render/window/GlSceneRenderer.h"
#include "engine/render/window/GlUiRenderer.h"

namespace engine {

// The OpenGL ES 3 back end of the render system: every enabled camera (those with a target texture
// first), then the UI over the screen. The screen is drawn into an off-screen frame buffer that Present
// copies to the window, so the last frame can still be read (screenshots) after it was shown. Needs a
// current GL context.
class GlRenderBackend final : public RenderBackend {
 public:
  GlRenderBackend();
  // Compiles programs and loads fonts; false with a message on failure.
  bool Init(const std::string& mainFont, const std::string& fallbackFont, std::string& error);

  void RenderFrame(const std::vector<Camera*>& cameras, const std::vector<Renderer*>& renderers) override;
  void RenderCamera(Camera& camera, const std::vector<Renderer*>& renderers) override;

  // The frame drawn last, RGBA rows from the top (for PNG files).
  std::vector<std::uint8_t> ReadScreen(int& width, int& height);
  // Copies the frame drawn last to the window's back buffer.
  void BlitToWindow();
  std::uint64_t framesDrawn() const { return frames_; }

 private:
  void DrawCamera(Camera& camera, const std::vector<Renderer*>& renderers);
  // Binds the off-screen frame (made or resized to the screen's size).
  void BindFrame();

  GlDevice device_;
  FontAtlas font_;
  std::unique_ptr<GlSceneRenderer> scene_;
  std::unique_ptr<GlUiRenderer> ui_;
  std::uint64_t frames_ = 0;
  GLuint frameFbo_ = 0, frameColor_ = 0, frameDepth_ = 0;
  int frameWidth_ = 0, frameHeight_ = 0;
};

}  // namespace engine
