#pragma once
#include <string>

#include "engine/core/Math.h"

namespace engine {

class Button;
class Image;
class Text;
class Transform;

// The one look every window shares: shade, panel and frame, title, body text, primary and secondary
// buttons and the close button (an X at the panel's top right). Window builders take their colours and
// text sizes from here, so a change of look is made in this one place.
struct UiTheme {
  Color shade{0, 0, 0, 0.55f};
  Color panel{0.15f, 0.13f, 0.1f, 1};  // opaque: nothing beneath shows through a window's text
  Color frame{0.93f, 0.73f, 0.25f, 1};
  float frameWidth = 3;
  Color title{1, 0.85f, 0.45f, 1};
  Color text{1, 0.97f, 0.9f, 1};
  Color mutedText{0.82f, 0.78f, 0.7f, 1};
  Color primary{0.93f, 0.73f, 0.25f, 1};
  Color primaryText{0.16f, 0.11f, 0.05f, 1};
  Color secondary{0.36f, 0.31f, 0.24f, 1};
  Color secondaryText{1, 0.95f, 0.85f, 1};
  Color close{0.72f, 0.24f, 0.18f, 1};
  Color closeText{1, 1, 1, 1};
  int titleSize = 34, bodySize = 24, buttonSize = 28, smallSize = 18;
  float closeSize = 56, closeInset = 10;

  static const UiTheme& Current();
  static void Set(const UiTheme& theme);

  enum class ButtonRole { Primary, Secondary, Close };
  // Colours a button (its image and its "Text" label) for its role.
  static void StyleButton(Button& button, ButtonRole role);
  // Colours a window's panel and draws its frame along the inside of its edges (a "Frame" child drawn
  // before the panel's own content).
  static void StylePanel(Image& panel);
  // The window's one close button: an X at the panel's top right.
  static Button* CloseButton(Transform* panel, const std::string& name = "CloseButton");
  // Colours and sizes a window's title label.
  static void StyleTitle(Text& title);
};

}  // namespace engine
