#pragma once
#include <optional>

namespace engine {

// The size of the screen in pixels: the window's drawable size in the windowed face, 1280 x 720 headless.
class Screen {
 public:
  static int width();
  static int height();
  static bool fullScreen();
  // Set by the window face when the window opens or is resized; sizes below 1 are taken as 1.
  static void SetSize(int width, int height);
  static void SetFullScreen(bool fullScreen);

  // Asks for fullscreen or a window; the window face carries it out when it next handles events (a
  // headless run has no window and keeps the request). The last request wins.
  static void RequestFullScreen(bool fullScreen);
  static std::optional<bool> TakeFullScreenRequest();
  // Fullscreen as asked for: the pending request, else the screen as it is.
  static bool fullScreenWanted();
};

}  // namespace engine
