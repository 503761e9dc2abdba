#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Graphic::Awake() { RectTransform::Ensure(gameObject()); }

Color Graphic::drawColor() const {
  return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a * alphaFactor_};
}

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

Canvas* Graphic::canvas() const { return GetComponentInParent<Canvas>(); }

std::optional<UiRect> Graphic::ClipRect() const {
  std::optional<UiRect> clip;
  if (Canvas* c = canvas(); c && !c->isScreenSpace()) return clip;  // masks clip screen-space canvases only
  for (Transform* t = transform(); t; t = t->parent()) {
    auto* mask = t->gameObject()->GetComponent<RectMask2D>();
    if (!mask || !mask->isActiveAndEnabled()) continue;
    auto* rt = t->gameObject()->GetComponent<RectTransform>();
    if (!rt) continue;
    UiRect r = rt->WorldRect();
    clip = clip ? clip->Intersect(r) : r;
  }
  return clip;
}

bool Graphic::Raycast(Vector2 screen) const {
  if (!raycastTarget_ || !isActiveAndEnabled()) return false;
  RectTransform* rt = rectTransform();
  if (!rt || !rt->ContainsScreenPoint(screen)) return false;
  std::optional<UiRect> clip = ClipRect();
  return !clip || clip->Contains(screen);
}

}  // namespace engine
