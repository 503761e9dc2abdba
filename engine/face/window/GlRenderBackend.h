#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderBackend.h"
#include "engine/render/window/FontAtlas.h"
#include "engine/render/window/GlDevice.h"
#include "engine/render/window/GlSceneRenderer.h"
#include "engine/ui/window/GlUiRenderer.h"

namespace engine {

// The OpenGL ES 3 back end of the render system: every enabled camera (those with a target texture
// first), then the UI over the screen, straight into the window's back buffer. A screenshot draws the
// same frame again into an off-screen buffer and reads that, so it works after the frame was shown (the
// back buffer is undefined after a swap). Needs a current GL context.
class GlRenderBackend final : public RenderBackend {
 public:
  GlRenderBackend();
  // Compiles programs and loads fonts; false with a message on failure.
  bool Init(const std::string& mainFont, const std::string& fallbackFont, std::string& error);

  void RenderFrame(const std::vector<Camera*>& cameras, const std::vector<Renderer*>& renderers) override;
  void RenderCamera(Camera& camera, const std::vector<Renderer*>& renderers) override;

  // Draws the frame off-screen and returns it as RGBA rows from the top (for PNG files).
  std::vector<std::uint8_t> RenderAndRead(const std::vector<Camera*>& cameras, const std::vector<Renderer*>& renderers,
                                          int& width, int& height);
  std::uint64_t framesDrawn() const { return frames_; }
  // The last RenderFrame: how long it took to hand to the driver and what it sent.
  struct FrameWork {
    double seconds = 0;
    GlDevice::Counters sent;
  };
  const FrameWork& lastFrame() const { return lastFrame_; }

 private:
  void DrawCamera(Camera& camera, const std::vector<Renderer*>& renderers);
  // Binds where the screen is drawn: the window, or the off-screen frame (made or resized to the screen).
  void BindFrame();
  // Binds where the world is drawn: the frame, or at a quality's lower resolution a smaller buffer that
  // is stretched onto the frame before the UI is drawn at full size.
  void BindScene();
  float SceneScale() const;

  // A colour and depth buffer drawn into instead of the window, made again when its size changes.
  struct OffscreenTarget {
    GLuint fbo = 0, color = 0, depth = 0;
    int width = 0, height = 0;
    void Bind(int w, int h);  // made or resized to w x h, then bound
  };

  OffscreenTarget scaled_;  // the world at a quality's lower resolution
  bool drawingScaled_ = false;

  GlDevice device_;
  FontAtlas font_;
  std::unique_ptr<GlSceneRenderer> scene_;
  std::unique_ptr<GlUiRenderer> ui_;
  std::uint64_t frames_ = 0;
  FrameWork lastFrame_;
  OffscreenTarget frame_;  // the whole frame, for a screenshot
  bool offscreen_ = false;
};

}  // namespace engine
