#pragma once
#include <vector>

namespace engine {

class Camera;
class Renderer;

// What draws the frame. The headless face keeps the null back end; the windowed face installs a GL one.
class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  // Draws every camera (sorted by depth) for this frame.
  virtual void RenderFrame(const std::vector<Camera*>& cameras, const std::vector<Renderer*>& renderers) = 0;
  // Draws one camera now; a camera with a target texture has its pixels read back into it.
  virtual void RenderCamera(Camera& camera, const std::vector<Renderer*>& renderers) = 0;
};

// Draws nothing. A camera rendered on request clears its target texture to its background colour, so
// read-backs see a picture of the right size.
class NullRenderBackend final : public RenderBackend {
 public:
  void RenderFrame(const std::vector<Camera*>&, const std::vector<Renderer*>&) override {}
  void RenderCamera(Camera& camera, const std::vector<Renderer*>&) override;
};

}  // namespace engine
