/*
 * Turns the current UI into a flat list of visible widgets and that list into JSON. ListUiWidgets
 * refreshes the layout, walks the graphics in draw order, clips each rectangle and asks the event
 * system whether a press would arrive. UiWidgetsJson only formats the result and touches no live
 * object.
 */
#include "engine/ui/UiListing.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// The widget's rectangle in screen pixels, origin bottom-left (the engine's screen space); none when a
// world-space canvas cannot project it.
std::optional<UiRect> ScreenRect(const RectTransform& rt, const Canvas& canvas) {
  if (canvas.isScreenSpace()) return rt.WorldRect();
  // Inverted bounds, so the first projected corner replaces both. The result is the upright box
  // around all corners, and one corner that cannot be projected drops the widget.
  Vector2 lo(1e30f), hi(-1e30f);
  for (const Vector3& corner : rt.GetWorldCorners()) {
    std::optional<Vector2> p = canvas.WorldToScreen(corner);
    if (!p) return std::nullopt;
    lo = glm::min(lo, *p), hi = glm::max(hi, *p);
  }
  return UiRect::MinMax(lo, hi);
}

// The object itself must be the click target; a press that ends at a parent or at a covering
// widget does not count.
bool ReachedAtCentre(GameObject* object, const UiRect& screenRect) {
  return EventSystem::TakesClicks(object) && EventSystem::ClickTargetAt(screenRect.center()) == object;
}

}  // namespace

std::vector<UiWidget> ListUiWidgets() {
  UiSystem& ui = UiSystem::Get();
  // Rectangles and clips are read below, so pending layout changes have to be applied first.
  ui.Refresh();
  const float screenHeight = Canvas::ScreenSize().y;
  std::vector<UiWidget> out;
  for (const UiSystem::DrawItem& item : ui.GraphicsInDrawOrder()) {
    // The graphic of a mask that hides it is in the draw list but is not seen.
    if (!item.draw) continue;
    GameObject* object = item.graphic->gameObject();
    RectTransform* rt = item.graphic->rectTransform();
    if (!rt) continue;
    std::optional<UiRect> rect = ScreenRect(*rt, *item.canvas);
    if (!rect) continue;
    UiRect visible = item.clip ? rect->Intersect(*item.clip) : *rect;
    if (visible.width <= 0 || visible.height <= 0) continue;  // clipped away or of no size: not on screen
    UiWidget w;
    w.path = EventSystem::PathOf(object);
    // Flips y to count from the top: on a 720-pixel screen, a box from y = 600 to 640 starts at
    // 720 - 640 = 80.
    w.rect = {visible.x, screenHeight - visible.yMax(), visible.width, visible.height};
    // Tests the centre of the visible part, since the centre of the full rectangle may be clipped
    // away.
    w.clickable = item.graphic->raycastTarget() && ReachedAtCentre(object, visible);
    if (auto* text = dynamic_cast<const Text*>(item.graphic)) {
      w.text = text->text();
      w.fits = text->FitsItsBox();
    }
    out.push_back(std::move(w));
  }
  return out;
}

nlohmann::json UiWidgetsJson(const std::vector<UiWidget>& widgets) {
  nlohmann::json list = nlohmann::json::array();
  for (const UiWidget& w : widgets) {
    nlohmann::json j;
    j["path"] = w.path;
    // Optional values are omitted, not written as null.
    if (w.text) j["text"] = *w.text;
    // One decimal is kept: 12.34 becomes 123.4, rounds to 123 and is written as 12.3.
    auto tenth = [](float v) { return std::round(v * 10.f) / 10.f; };
    j["rect"] = {tenth(w.rect.x), tenth(w.rect.y), tenth(w.rect.width), tenth(w.rect.height)};
    j["clickable"] = w.clickable;
    if (w.fits) j["fits"] = *w.fits;
    list.push_back(std::move(j));
  }
  return list;
}

}  // namespace engine
