/*
 * Owns an SDL window with its GL context and passes size changes on to the engine. Open creates
 * the window, then the context, and then publishes the size; later changes come through
 * HandleEvent or SetFullScreen and take the same way through UpdateSize. Focus is only recorded
 * here, for the caller to compare before and after an event.
 */
#include "engine/face/window/SdlWindow.h"

#include <SDL2/SDL.h>

#include <charconv>

#include "engine/core/Engine.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"

namespace engine {

// Each number must use up its side of the text exactly: "1280x720" and "1280X720" pass, while
// "x720", "1280x" and "1280x720p" fail. The outputs are written only on success, so the caller's
// values survive a bad text.
bool WindowOptions::ParseSize(std::string_view text, int& width, int& height, std::string& error) {
  size_t x = text.find_first_of("xX");
  int w = 0, h = 0;
  bool ok = x != std::string_view::npos;
  if (ok) {
    auto a = std::from_chars(text.data(), text.data() + x, w);
    auto b = std::from_chars(text.data() + x + 1, text.data() + text.size(), h);
    ok = a.ec == std::errc() && a.ptr == text.data() + x && b.ec == std::errc() && b.ptr == text.data() + text.size();
  }
  if (!ok || w < 64 || h < 64 || w > 16384 || h > 16384) {
    error = "bad window size '" + std::string(text) + "': expected WIDTHxHEIGHT, each 64..16384";
    return false;
  }
  width = w, height = h;
  return true;
}

SdlWindow::~SdlWindow() { Close(); }

bool SdlWindow::Open(const WindowOptions& o, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("SDL video did not start: ") + SDL_GetError();
    return false;
  }
  // SDL uses these attributes when it creates the window and the context, so they have to be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
  if (!window_) {
    error = std::string("cannot open the window: ") + SDL_GetError();
    return false;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    error = std::string("cannot create an OpenGL ES 3.0 context: ") + SDL_GetError();
    return false;
  }
  SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
  SDL_GL_SetSwapInterval(o.vsync ? 1 : 0);
  Screen::SetFullScreen(o.fullscreen);
  UpdateSize();
  return true;
}

bool SdlWindow::SetFullScreen(bool fullScreen, std::string& error) {
  if (!window_) return false;
  if (SDL_SetWindowFullscreen(window_, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    error = SDL_GetError();
    return false;
  }
  Screen::SetFullScreen(fullScreen);
  UpdateSize();
  return true;
}

// The context goes before the window it was made for. Both pointers are nulled, so the destructor
// may run after an explicit Close.
void SdlWindow::Close() {
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_)), context_ = nullptr;
  if (window_) SDL_DestroyWindow(window_), window_ = nullptr;
}

void SdlWindow::UpdateSize() {
  // On a high-DPI display the drawable can have more pixels than the window's nominal size, so SDL
  // is asked for it directly.
  SDL_GL_GetDrawableSize(window_, &width_, &height_);
  Screen::SetSize(width_, height_);
  if (Engine::Current())
    Canvas::SetScreenSize({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
}

bool SdlWindow::HandleEvent(const SDL_Event& e) {
  if (e.type != SDL_WINDOWEVENT || SDL_GetWindowFromID(e.window.windowID) != window_) return false;
  switch (e.window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
      UpdateSize();
      return true;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      focused_ = true;
      return true;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      focused_ = false;
      return true;
    default:
      // Other window events are reported as unused, so the caller can still offer them to the
      // input.
      return false;
  }
}

void SdlWindow::Swap() { SDL_GL_SwapWindow(window_); }

}  // namespace engine
