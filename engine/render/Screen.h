#pragma once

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
};

}  // namespace engine
