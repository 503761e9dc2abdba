/*
 * Keeps the screen's state in one function-local static that the window side writes and the rest
 * reads. A fullscreen request is stored apart from the actual state, so asking changes nothing
 * until the request is taken and SetFullScreen reports the result.
 */
#include "engine/render/Screen.h"

#include <charconv>
#include <cmath>
#include <utility>

namespace engine {
namespace {
struct ScreenState {
  int width = 1280, height = 720;
  bool fullScreen = false;
  std::optional<bool> requested;
  Screen::Insets safe;
};
ScreenState& State() {
  static ScreenState s;
  return s;
}
}  // namespace

int Screen::width() { return State().width; }
int Screen::height() { return State().height; }
bool Screen::fullScreen() { return State().fullScreen; }
void Screen::SetSize(int width, int height) {
  State().width = width < 1 ? 1 : width;
  State().height = height < 1 ? 1 : height;
}
void Screen::SetFullScreen(bool fullScreen) { State().fullScreen = fullScreen; }
void Screen::RequestFullScreen(bool fullScreen) { State().requested = fullScreen; }
// Reads and clears in one step, so each request is handed out once.
std::optional<bool> Screen::TakeFullScreenRequest() { return std::exchange(State().requested, std::nullopt); }
bool Screen::fullScreenWanted() { return State().requested.value_or(State().fullScreen); }
Screen::Insets Screen::safeInsets() { return State().safe; }
void Screen::SetSafeInsets(const Insets& insets) {
  // NaN fails the comparison too and becomes 0.
  auto clean = [](float v) { return v > 0 ? v : 0.f; };
  State().safe = {clean(insets.left), clean(insets.top), clean(insets.right), clean(insets.bottom)};
}

std::optional<Screen::Insets> Screen::ParseSafeInsets(std::string_view text, int width, int height) {
  float values[4];
  const char* at = text.data();
  const char* end = text.data() + text.size();
  for (int i = 0; i < 4; ++i) {
    if (i > 0) {
      if (at == end || *at != ',') return std::nullopt;
      ++at;
    }
    const auto [next, error] = std::from_chars(at, end, values[i]);
    // from_chars accepts "inf" and "nan", hence the finite test. It skips no leading spaces, so
    // "1, 2,3,4" is refused.
    if (error != std::errc() || !std::isfinite(values[i]) || values[i] < 0) return std::nullopt;
    at = next;
  }
  // Text left after the fourth number, even a trailing comma, refuses the whole message.
  if (at != end) return std::nullopt;
  const Insets insets{values[0], values[1], values[2], values[3]};
  // On a screen 1280 wide, left and right may add up to 640 but not 641.
  if (insets.left + insets.right > width / 2.f || insets.top + insets.bottom > height / 2.f) return std::nullopt;
  return insets;
}

}  // namespace engine
