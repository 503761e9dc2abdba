/*
 * Draws a frame in a fixed sequence: cameras with a target texture, then the cameras of the
 * screen, then the UI on top. The screen cameras draw straight into the frame or, when the
 * resolution scale is below 1, into a smaller buffer that is stretched onto it. Two flags steer
 * where drawing lands: offscreen_ replaces the window with a buffer that can be read back, and
 * drawingScaled_ replaces the frame with the smaller buffer. Init must succeed before anything is
 * drawn, since it creates the scene and UI renderers.
 */
#include "engine/face/window/GlRenderBackend.h"

#include <algorithm>
#include <chrono>

#include "engine/platform/QualitySettings.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace engine {

namespace {

// Lets RenderFrame skip its own clear when a single screen camera overwrites every pixel. Cameras
// with a target texture are passed over because they do not draw to the screen. Two cameras that
// each fill half of it do not count, as each rectangle is tested alone.
bool FilledByACamera(const std::vector<Camera*>& cameras) {
  for (const Camera* c : cameras) {
    if (c->targetTexture()) continue;
    const bool fills = c->clearFlags() == CameraClearFlags::Skybox || c->clearFlags() == CameraClearFlags::SolidColor;
    const Rect px = c->pixelRect();
    if (fills && px.x <= 0 && px.y <= 0 && px.width >= static_cast<float>(Screen::width()) &&
        px.height >= static_cast<float>(Screen::height()))
      return true;
  }
  return false;
}

}  // namespace

GlRenderBackend::GlRenderBackend() = default;

// The device comes up first, because both renderers are built on it and on the loaded font.
bool GlRenderBackend::Init(const std::string& mainFont, const std::string& fallbackFont, std::string& error) {
  if (!device_.Init(error)) return false;
  if (!font_.Init(mainFont, fallbackFont, error)) return false;
  scene_ = std::make_unique<GlSceneRenderer>(device_, font_);
  ui_ = std::make_unique<GlUiRenderer>(device_, font_);
  ui_->InstallMeasurer();
  return true;
}

void GlRenderBackend::BindFrame() {
  if (!offscreen_) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return;
  }
  frame_.Bind(Screen::width(), Screen::height());
}

void GlRenderBackend::OffscreenTarget::Bind(int w, int h) {
  // At a steady size this costs one bind per call; the buffers are deleted and made again only
  // when the size differs.
  if (!fbo || w != width || h != height) {
    if (fbo) {
      glDeleteFramebuffers(1, &fbo);
      glDeleteRenderbuffers(1, &color);
      glDeleteRenderbuffers(1, &depth);
    }
    glGenRenderbuffers(1, &color);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    width = w, height = h;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
}

float GlRenderBackend::SceneScale() const {
  const float scale = QualitySettings::Shared().Render().resolutionScale;
  return scale > 0.f && scale < 0.999f ? scale : 1.f;
}

void GlRenderBackend::BindScene() {
  if (!drawingScaled_) {
    BindFrame();
    return;
  }
  const float scale = SceneScale();
  // Rounded to the nearest pixel and kept at 1 or more: a width of 1281 at scale 0.5 gives 640.5 +
  // 0.5 = 641.
  const int w = std::max(1, static_cast<int>(static_cast<float>(Screen::width()) * scale + 0.5f));
  const int h = std::max(1, static_cast<int>(static_cast<float>(Screen::height()) * scale + 0.5f));
  scaled_.Bind(w, h);
}

void GlRenderBackend::DrawCamera(Camera& camera, const std::vector<Renderer*>& renderers) {
  if (const auto& target = camera.targetTexture()) {
    glBindFramebuffer(GL_FRAMEBUFFER, device_.FramebufferFor(*target));
    scene_->SetPixelScale(1);
    scene_->Draw(camera, renderers, target->width(), target->height());
    target->MarkRendered();
  } else {
    BindScene();
    // The scene renderer is given the full screen size even for the smaller buffer, so the pixel
    // scale has to carry the difference.
    scene_->SetPixelScale(drawingScaled_ ? SceneScale() : 1.f);
    scene_->Draw(camera, renderers, Screen::width(), Screen::height());
  }
  // A texture camera has changed the binding, so the next screen camera or clear needs the scene's
  // buffer back.
  BindScene();
}

void GlRenderBackend::RenderFrame(const std::vector<Camera*>& cameras, const std::vector<Renderer*>& renderers) {
  const auto start = std::chrono::steady_clock::now();
  device_.ResetCounters();
  BindFrame();  // made or resized to the screen first: the scaled world is stretched onto it
  // Must be set before the first camera, because BindScene and DrawCamera choose their buffer by
  // it.
  drawingScaled_ = SceneScale() < 1.f;
  for (Camera* c : cameras)
    if (c->targetTexture()) DrawCamera(*c, renderers);
  BindScene();
  if (drawingScaled_)
    glViewport(0, 0, scaled_.width, scaled_.height);
  else
    glViewport(0, 0, Screen::width(), Screen::height());
  // glClear is cut by the scissor rectangle, so one left on by a camera would leave part of the
  // screen uncleared.
  glDisable(GL_SCISSOR_TEST);
  // A camera that fills the whole screen with its sky or colour clears its depth as it starts: clearing
  // the screen first would be wasted work (a software rasterizer writes every pixel for it).
  if (!FilledByACamera(cameras)) {
    // glClear also obeys the depth mask: with depth writes off, the old depth would stay.
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  for (Camera* c : cameras)
    if (!c->targetTexture()) DrawCamera(*c, renderers);
  if (drawingScaled_) {
    // The world at the lower resolution, stretched over the frame; the UI stays sharp.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, scaled_.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, offscreen_ ? frame_.fbo : 0);
    glDisable(GL_SCISSOR_TEST);
    // Colour only: GL does not allow linear filtering when depth is blitted, and the UI needs no
    // depth from the scene.
    glBlitFramebuffer(0, 0, scaled_.width, scaled_.height, 0, 0, Screen::width(), Screen::height(), GL_COLOR_BUFFER_BIT,
                      GL_LINEAR);
    drawingScaled_ = false;
    BindFrame();
    glViewport(0, 0, Screen::width(), Screen::height());
    // The bindings and viewport above were changed by direct GL calls, so the device must not rely
    // on the state it remembers.
    device_.InvalidateState();
  }
  ui_->Draw(Screen::width(), Screen::height());
  device_.NextFrame();
  if (device_.frame() % 600 == 0) device_.Collect(device_.frame());
  ++frames_;
  lastFrame_.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  lastFrame_.sent = device_.counters();
}

// Draws one camera outside the normal frame. With a target texture the result is also read back
// into the texture's pixels, four bytes each, and the frame is bound again; without one there is
// nothing to read.
void GlRenderBackend::RenderCamera(Camera& camera, const std::vector<Renderer*>& renderers) {
  DrawCamera(camera, renderers);
  const auto& target = camera.targetTexture();
  if (!target) return;
  glBindFramebuffer(GL_FRAMEBUFFER, device_.FramebufferFor(*target));
  auto& pixels = target->MutablePixels();
  pixels.resize(static_cast<size_t>(target->width()) * target->height() * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, target->width(), target->height(), GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  BindFrame();
}

std::vector<std::uint8_t> GlRenderBackend::RenderAndRead(const std::vector<Camera*>& cameras,
                                                         const std::vector<Renderer*>& renderers, int& width,
                                                         int& height) {
  // While this is set, BindFrame picks frame_ instead of the window, also for the calls inside
  // RenderFrame. It is cleared before the last BindFrame so that later drawing goes to the window
  // again.
  offscreen_ = true;
  RenderFrame(cameras, renderers);
  BindFrame();
  width = frame_.width, height = frame_.height;
  std::vector<std::uint8_t> bottomUp(static_cast<size_t>(width) * height * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  offscreen_ = false;
  BindFrame();
  std::vector<std::uint8_t> topDown(bottomUp.size());
  size_t row = static_cast<size_t>(width) * 4;
  // GL returns the bottom row first, so the rows are copied in reverse: at height 3, output row 0
  // takes row 2 and output row 2 takes row 0.
  for (int y = 0; y < height; ++y)
    std::copy_n(&bottomUp[static_cast<size_t>(height - 1 - y) * row], row, &topDown[static_cast<size_t>(y) * row]);
  for (size_t i = 3; i < topDown.size(); i += 4) topDown[i] = 255;  // the window is opaque
  return topDown;
}

}  // namespace engine
