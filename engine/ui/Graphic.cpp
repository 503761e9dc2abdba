/*
 * Registers graphics with the UI system, mixes their drawn colour and decides whether a screen
 * point hits them. Raycast rejects on flags and clip first, then maps the point through the canvas
 * into the rectangle's local space.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Graphic::Awake() {
  RectTransform::Ensure(gameObject());
  UiSystem::Get().graphics.Add(gameObject(), this);
}

void Graphic::OnDestroy() {
  if (UiSystem* ui = UiSystem::Find()) ui->graphics.Remove(gameObject(), this);
}

Color Graphic::drawColor() const {
  // Alpha has three factors: 0.8 x 0.5 x 0.5 draws at 0.2.
  return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a * alphaFactor_};
}

RectTransform* Graphic::rectTransform() const { return RectTransform::Of(gameObject()); }

Canvas* Graphic::canvas() const { return GetComponentInParent<Canvas>(); }

std::optional<UiRect> Graphic::ClipRect() const {
  std::optional<UiRect> clip;
  // An empty optional means unclipped. Masks compare in screen pixels, which match world units
  // only on screen-space canvases.
  if (Canvas* c = canvas(); c && !c->isScreenSpace()) return clip;  // masks clip screen-space canvases only
  UiSystem* ui = UiSystem::Find();
  if (!ui) return clip;
  for (Transform* t = transform(); t; t = t->parent()) {
    auto* masks = ui->masks.On(t->gameObject());
    // A mask counts only while active and enabled; the climb begins at the graphic's own object.
    if (!masks || std::none_of(masks->begin(), masks->end(), [](RectMask2D* m) { return m->isActiveAndEnabled(); }))
      continue;
    auto* rt = RectTransform::Of(t->gameObject());
    if (!rt) continue;
    UiRect r = rt->WorldRect();
    // Nested masks narrow the clip to the area they share.
    clip = clip ? clip->Intersect(r) : r;
  }
  return clip;
}

bool Graphic::Raycast(Vector2 screen) const {
  if (!raycastTarget_ || !isActiveAndEnabled()) return false;
  Canvas* c = canvas();
  return c && Raycast(screen, *c, ClipRect());
}

bool Graphic::Raycast(Vector2 screen, const Canvas& canvas, const std::optional<UiRect>& clip) const {
  if (!raycastTarget_ || !isActiveAndEnabled()) return false;
  if (clip && !clip->Contains(screen)) return false;
  RectTransform* rt = rectTransform();
  if (!rt) return false;
  std::optional<Vector3> world = canvas.ScreenToWorld(screen, *rt);
  std::optional<Vector2> local = world ? rt->WorldToLocal(*world) : std::nullopt;
  // Testing in local space lets rotated and scaled rectangles work.
  return local && rt->rect().Contains(*local);
}

}  // namespace engine
