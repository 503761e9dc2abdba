#pragma once
#include <string>
#include <string_view>

union SDL_Event;
struct SDL_Window;

namespace engine {

struct WindowOptions {
  int width = 1280, height = 720;
  bool fullscreen = false;
  bool vsync = false;
  bool audio = true;
  std::string title = "Quorvane";
  std::string mainFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  std::string fallbackFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

  // Reads "WxH" (e.g. "1280x720"); sides must be 64..16384. False with a message otherwise.
  static bool ParseSize(std::string_view text, int& width, int& height, std::string& error);
};

// The SDL window with its OpenGL ES 3.0 context. Keeps Screen's size in step with the drawable size.
class SdlWindow {
 public:
  SdlWindow() = default;
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  bool Open(const WindowOptions& options, std::string& error);
  void Close();
  // Handles size and focus events; returns true when it used the event.
  bool HandleEvent(const SDL_Event& event);
  void Swap();
  // Switches between fullscreen (the desktop's size) and the window; false with SDL's reason on failure.
  bool SetFullScreen(bool fullScreen, std::string& error);
  // Sets Screen (and the UI's screen size, when an engine runs) to the drawable size.
  void RefreshScreenSize() { UpdateSize(); }
  bool focused() const { return focused_; }
  int drawableWidth() const { return width_; }
  int drawableHeight() const { return height_; }
  SDL_Window* handle() const { return window_; }

 private:
  void UpdateSize();
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;  // SDL_GLContext
  int width_ = 0, height_ = 0;
  bool focused_ = true;
};

}  // namespace engine
