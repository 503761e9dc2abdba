#pragma once
#include <optional>
#include <string_view>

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

  // The screen's edges that a notch, a camera cut-out or rounded corners hide, in pixels from each edge.
  // The platform sets them (none on a desktop); the UI keeps what must be seen and pressed inside.
  struct Insets {
    float left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const Insets&) const = default;
  };
  static Insets safeInsets();
  static void SetSafeInsets(const Insets& insets);  // negative values are taken as 0
  // Reads "left,top,right,bottom" in whole or decimal pixels, as the phone's host sends them: none for
  // anything else (missing or extra values, a value that is not a finite number from 0 up, or insets that
  // leave no half of the screen either way), so a bad message cannot push the UI off the screen.
  static std::optional<Insets> ParseSafeInsets(std::string_view text, int width, int height);
};

}  // namespace engine
