/*
 * Turns a UI label into a layout request, has LayoutText place it and judges the result against
 * the label's rectangle. FitText is the common path: it works out the box, fills the request and,
 * for a best-fit label, repeats the layout at falling sizes. The callbacks handed to Text keep a
 * pointer to the font atlas, so the atlas has to outlive their use.
 */
#include "engine/render/window/TextFit.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

float CanvasScale(const Text& text) {
  Canvas* c = text.canvas();
  return c ? c->rootCanvas()->scaleFactor() : 1.f;
}

bool Fits(const TextLayoutResult& lay, const UiRect& box, bool wrap) {
  return lay.height <= box.height + 0.5f && (wrap || lay.width <= box.width + 0.5f);
}

}  // namespace

FittedText FitText(FontAtlas& font, const Text& text) {
  FittedText out;
  // A label in a scale tween is laid out at its full size in its unscaled box.
  const float tween = text.rectTransform()->ScaleInCanvas();
  const UiRect scaled = text.rectTransform()->WorldRect();
  out.box = scaled;
  // A box 200 wide seen at scale 0.5 measures 100; dividing gives 200 again, about the same
  // centre. Scales of 0.02 and less are left as they are, which keeps the division away from zero.
  if (tween > 0.02f && std::fabs(tween - 1) > 0.001f) {
    const Vector2 centre = scaled.center();
    out.box.width = scaled.width / tween, out.box.height = scaled.height / tween;
    out.box.x = centre.x - out.box.width * 0.5f, out.box.y = centre.y - out.box.height * 0.5f;
  }
  TextLayoutRequest& req = out.request;
  req.text = text.text();
  req.boxWidth = out.box.width;
  req.boxHeight = out.box.height;
  req.wrap = text.horizontalOverflow() == Text::HorizontalOverflow::Wrap;
  req.truncate = text.verticalOverflow() == Text::VerticalOverflow::Truncate;
  req.richText = text.supportRichText();
  req.lineSpacing = text.lineSpacing();
  req.anchor = text.alignment();
  req.color = text.drawColor();
  const float scale = CanvasScale(text);
  req.pixelSize = std::max(1, static_cast<int>(std::lround(text.fontSize() * scale)));
  out.layout = LayoutText(font, req);
  if (text.resizeTextForBestFit()) {
    int lo = std::max(1, static_cast<int>(text.resizeTextMinSize() * scale));
    int size = std::max(lo, static_cast<int>(text.resizeTextMaxSize() * scale));
    // With sizes 10 to 40 and a canvas scale of 1.5 this tries 60, 59 and so on down to 15.
    // Truncation is off so that the height counts all lines. The layout at the smallest size is
    // kept even if it does not fit.
    for (;; --size) {
      req.pixelSize = size;
      req.truncate = false;
      out.layout = LayoutText(font, req);
      if (Fits(out.layout, out.box, req.wrap) || size <= lo) break;
    }
  }
  return out;
}

bool FitsInBox(const FittedText& fitted) {
  // A word longer than the line leaves the box even when the text wraps.
  return Fits(fitted.layout, fitted.box, false);
}

void InstallTextMeasures(FontAtlas& font) {
  FontAtlas* f = &font;
  Text::SetMeasurer([f](const Text& t) {
    TextLayoutRequest req;
    req.text = t.text();
    req.pixelSize = t.fontSize();
    req.wrap = false;
    req.richText = t.supportRichText();
    req.lineSpacing = t.lineSpacing();
    TextLayoutResult r = LayoutText(*f, req);
    return Vector2(r.width, r.height);
  });
  Text::SetFitTest([f](const Text& t) {
    if (t.text().empty()) return true;
    FittedText fitted = FitText(*f, t);
    fitted.request.truncate = false;  // lines cut off below the box count as leaving it
    fitted.layout = LayoutText(*f, fitted.request);
    return FitsInBox(fitted);
  });
}

}  // namespace engine
