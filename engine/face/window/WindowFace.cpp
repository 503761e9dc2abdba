/*
 * Ties the window, the GL renderer, sound and input together and lends the renderer and sound to
 * the running engine through thin proxies. Open builds the parts in order, as the renderer needs
 * the window's context. After that, each PumpEvents looks for a new engine, carries out a
 * fullscreen request, handles the events and applies the input; Present then swaps the buffers
 * once the engine has drawn. installedInto_ remembers which engine holds the proxies, so they are
 * not set again on every pump.
 */
#include "engine/face/window/WindowFace.h"

#include <SDL2/SDL.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/window/SdlAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/face/window/GlRenderBackend.h"
#include "engine/input/window/SdlInput.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

// What the engine's systems hold: the face keeps the real back ends, so an engine may outlive or
// predate the window without owning GL objects.
class RenderProxy final : public RenderBackend {
 public:
  explicit RenderProxy(GlRenderBackend* target) : target_(target) {}
  void RenderFrame(const std::vector<Camera*>& c, const std::vector<Renderer*>& r) override {
    target_->RenderFrame(c, r);
  }
  void RenderCamera(Camera& c, const std::vector<Renderer*>& r) override { target_->RenderCamera(c, r); }
  // Borrowed from the face: when an engine deletes its proxy, the back end itself lives on and can
  // be lent to the next engine.
  GlRenderBackend* target_;
};

class AudioProxy final : public AudioBackend {
 public:
  explicit AudioProxy(SdlAudioBackend* target) : target_(target) {}
  int sampleRate() const override { return target_->sampleRate(); }
  bool Attach(AudioMixer* mixer) override { return target_->Attach(mixer); }
  void Detach(AudioMixer* mixer) override { target_->Detach(mixer); }
  SdlAudioBackend* target_;
};

}  // namespace

WindowFace::WindowFace() = default;

WindowFace::~WindowFace() {
  // Leave the running engine on the null back ends so nothing reaches GL or SDL after this.
  if (Engine* e = Engine::Current(); e && e == installedInto_) {
    if (auto* rs = e->FindSystem<RenderSystem>()) rs->SetBackend(nullptr);
    if (auto* as = e->FindSystem<AudioSystem>(); as && audio_) as->SetBackend(nullptr);
  }
  // The renderer's GL objects are released while the window still holds their context, so the
  // window goes last of the four.
  render_.reset();
  audio_.reset();
  input_.reset();
  window_.reset();
  if (open_) SDL_Quit();
}

bool WindowFace::Open(const WindowOptions& options, std::string& error) {
  options_ = options;
  window_ = std::make_unique<SdlWindow>();
  if (!window_->Open(options, error)) return false;
  // Held in a local until Init succeeds, so a non-null render_ means a working renderer;
  // Screenshot and lastFrame test it for that.
  auto render = std::make_unique<GlRenderBackend>();
  if (!render->Init(options.mainFont, options.fallbackFont, error)) return false;
  render_ = std::move(render);
  input_ = std::make_unique<SdlInput>();
  if (options.audio) {
    auto audio = std::make_unique<SdlAudioBackend>();
    // Sound is optional: its failure goes into a separate string and a warning, and audio_ stays
    // null, which later skips the audio proxy.
    std::string audioError;
    if (audio->Open(audioError))
      audio_ = std::move(audio);
    else
      Log::Warning("Sound is off: " + audioError);
  }
  // Must come before the install call, which returns at once while open_ is false.
  open_ = true;
  InstallIntoCurrentEngine();
  return true;
}

void WindowFace::InstallIntoCurrentEngine() {
  Engine* e = Engine::Current();
  if (!open_ || !e || e == installedInto_) return;
  e->System<RenderSystem>().SetBackend(std::make_unique<RenderProxy>(render_.get()));
  if (audio_) e->System<AudioSystem>().SetBackend(std::make_unique<AudioProxy>(audio_.get()));
  // UpdateSize skips the canvas while no engine runs, so an engine made after the window gets its
  // screen size here.
  window_->RefreshScreenSize();
  installedInto_ = e;
}

// A lastCounter_ of 0 marks the first call. Otherwise ticks are divided by ticks per second:
// 16,000,000 ticks at 1,000,000,000 per second give 0.016. The result is not capped, so a long
// stall comes back in full.
float WindowFace::FrameDelta() {
  std::uint64_t now = SDL_GetPerformanceCounter();
  float dt = lastCounter_ ? static_cast<float>(static_cast<double>(now - lastCounter_) /
                                               static_cast<double>(SDL_GetPerformanceFrequency()))
                          : 1.f / 60.f;
  lastCounter_ = now;
  return dt;
}

// pausedAudio_ marks a pause that was made here. If the game had already paused its audio, losing
// focus leaves the flag false, and regaining focus does not lift the game's own pause.
void WindowFace::SetFocus(bool focused) {
  if (!focused && !AudioListener::pause()) {
    AudioListener::SetPause(true);
    pausedAudio_ = true;
  } else if (focused && pausedAudio_) {
    AudioListener::SetPause(false);
    pausedAudio_ = false;
  }
  // A key let go while another window has the focus may send no event here, so held input is
  // released now rather than left stuck.
  if (!focused) input_->ReleaseAll();
  if (Engine* e = Engine::Current()) e->SetApplicationFocus(focused);
}

bool WindowFace::PumpEvents() {
  if (!open_) return false;
  InstallIntoCurrentEngine();
  if (std::optional<bool> fullScreen = Screen::TakeFullScreenRequest()) {
    std::string error;
    if (!window_->SetFullScreen(*fullScreen, error)) Log::Warning("Cannot change to or from fullscreen: " + error);
  }
  SDL_Event e;
  bool running = true;
  while (SDL_PollEvent(&e)) {
    // Closing does not break off the loop: the remaining events are still handled and the input
    // applied before false is returned.
    if (e.type == SDL_QUIT) running = false;
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE) running = false;
    bool wasFocused = window_->focused();
    if (window_->HandleEvent(e)) {
      // Only a real change is passed on, so a repeated focus event does not notify the engine
      // twice.
      if (wasFocused != window_->focused()) SetFocus(window_->focused());
      continue;
    }
    input_->HandleEvent(e, Screen::height());
  }
  input_->Apply();
  return running;
}

void WindowFace::Present() {
  if (!open_) return;
  const std::uint64_t start = SDL_GetPerformanceCounter();
  window_->Swap();
  // With vsync on, the swap may wait for the display, so this time can contain waiting as well as
  // work.
  presentSeconds_ =
      static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(SDL_GetPerformanceFrequency());
}

WindowFace::FrameWork WindowFace::lastFrame() const {
  FrameWork w;
  w.presentSeconds = presentSeconds_;
  if (render_) {
    w.drawSeconds = render_->lastFrame().seconds;
    w.drawCalls = render_->lastFrame().sent.drawCalls;
    w.triangles = render_->lastFrame().sent.triangles;
  }
  return w;
}

bool WindowFace::Screenshot(const std::string& path, std::string& error) {
  if (!render_) {
    error = "no window to take a screenshot of";
    return false;
  }
  RenderSystem* rs = RenderSystem::Find();
  if (!rs) {
    error = "no running engine to take a screenshot of";
    return false;
  }
  int w = 0, h = 0;
  std::vector<std::uint8_t> pixels = render_->RenderAndRead(Camera::allCameras(), rs->renderers(), w, h);
  return WritePng(path, w, h, pixels.data(), error);
}

int WindowFace::width() const { return window_ ? window_->drawableWidth() : 0; }
int WindowFace::height() const { return window_ ? window_->drawableHeight() : 0; }

}  // namespace engine
