#pragma once
#include "engine/render/window/TextLayout.h"

namespace engine {

class Text;

// How a label is laid out in its rectangle, shared by the renderer that draws it and the fit test the UI
// asks: the same wrapping, overflow and best-fit rules, so "it fits" means "it is drawn inside its box".
struct FittedText {
  TextLayoutRequest request;  // what was laid out (pixel size after best fit)
  TextLayoutResult layout;
  UiRect box;  // the label's rectangle in screen pixels, unscaled by a running scale tween
};

// Lays `text` out in its own rectangle at its canvas's scale, shrinking a best-fit label until it fits.
FittedText FitText(FontAtlas& font, const Text& text);
// Whether the laid-out text stays inside its rectangle (half a pixel of slack either way).
bool FitsInBox(const FittedText& fitted);
// Installs the text measurer and the fit test the UI layer uses, both reading `font`.
void InstallTextMeasures(FontAtlas& font);

}  // namespace engine
