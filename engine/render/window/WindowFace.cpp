/*
 * Ties the SDL window, the GL renderer, input and sound together and connects them to the running
 * engine. Open creates the parts in order of dependence and hands the back ends to the engine's
 * systems, keeping plain pointers to them. After that each frame pumps events, steps the engine
 * and presents, with focus changes passed on to sound, input and the engine along the way.
 */
#include "engine/render/window/WindowFace.h"

#include <SDL2/SDL.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/window/SdlAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/window/SdlInput.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/window/GlRenderBackend.h"

namespace engine {

WindowFace::WindowFace() = default;

WindowFace::~WindowFace() {
  // The back ends live in the engine's systems; leave them on the null ones so nothing calls GL later.
  if (Engine* e = Engine::Current()) {
    // The address is compared first so that a back end someone else has installed since is left in
    // place.
    if (auto* rs = e->FindSystem<RenderSystem>(); rs && &rs->backend() == static_cast<RenderBackend*>(render_))
      rs->SetBackend(nullptr);
    if (auto* as = e->FindSystem<AudioSystem>(); as && &as->backend() == static_cast<AudioBackend*>(audio_))
      as->SetBackend(nullptr);
  }
  // Input and window go before SDL_Quit, which shuts down the library they rest on.
  input_.reset();
  window_.reset();
  if (open_) SDL_Quit();
}

bool WindowFace::Open(const WindowOptions& options, std::string& error) {
  if (!Engine::Current()) {
    error = "the window face needs a running engine";
    return false;
  }
  options_ = options;
  window_ = std::make_unique<SdlWindow>();
  if (!window_->Open(options, error)) return false;
  // The renderer comes after the window because its setup needs the GL context the window has
  // made.
  auto render = std::make_unique<GlRenderBackend>();
  if (!render->Init(options.mainFont, options.fallbackFont, error)) return false;
  pendingRender_ = std::move(render);
  input_ = std::make_unique<SdlInput>();
  if (options.audio) {
    auto audio = std::make_unique<SdlAudioBackend>();
    std::string audioError;
    if (audio->Open(audioError)) pendingAudio_ = std::move(audio);
    else Log::Warning("Sound is off: " + audioError);
  }
  open_ = true;
  Install(*Engine::Current());
  return true;
}

void WindowFace::Install(Engine& engine) {
  // The plain pointer is read before the move, since the move empties the unique_ptr.
  if (pendingRender_) render_ = pendingRender_.get(), engine.System<RenderSystem>().SetBackend(std::move(pendingRender_));
  if (pendingAudio_) audio_ = pendingAudio_.get(), engine.System<AudioSystem>().SetBackend(std::move(pendingAudio_));
}

void WindowFace::SetFocus(bool focused) {
  // pausedAudio_ records that the pause was made here. If the game had already paused its sound,
  // regaining focus leaves it paused.
  if (!focused && !AudioListener::pause()) {
    AudioListener::SetPause(true);
    pausedAudio_ = true;
  } else if (focused && pausedAudio_) {
    AudioListener::SetPause(false);
    pausedAudio_ = false;
  }
  if (!focused) input_->ReleaseAll();
  if (Engine* e = Engine::Current()) e->SetApplicationFocus(focused);
}

bool WindowFace::PumpEvents() {
  if (!open_) return false;
  SDL_Event e;
  bool running = true;
  // The queue is emptied even after a quit event, so input is applied once, with all of this
  // frame's events taken in.
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) running = false;
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE) running = false;
    // Focus is compared before and after the window handles the event, so SetFocus runs only on a
    // real change. Events the window takes do not reach the input.
    bool wasFocused = window_->focused();
    if (window_->HandleEvent(e)) {
      if (wasFocused != window_->focused()) SetFocus(window_->focused());
      continue;
    }
    input_->HandleEvent(e, Screen::height());
  }
  input_->Apply();
  return running;
}

void WindowFace::Present() {
  if (open_) window_->Swap();
}

bool WindowFace::Screenshot(const std::string& path, std::string& error) {
  if (!render_) {
    error = "no window to take a screenshot of";
    return false;
  }
  int w = 0, h = 0;
  std::vector<std::uint8_t> pixels = render_->ReadScreen(w, h);
  return WritePng(path, w, h, pixels.data(), error);
}

int WindowFace::width() const { return window_ ? window_->drawableWidth() : 0; }
int WindowFace::height() const { return window_ ? window_->drawableHeight() : 0; }

}  // namespace engine
