#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/UiTypes.h"

namespace engine {

class Canvas;
class RectTransform;

// Something drawn on a canvas: a colour and whether it takes pointer presses (raycastTarget). Selectables
// tint it for their states (normal, highlighted, pressed, disabled) and toggles fade their check mark
// through separate factors, so game code and tweens own color() alone. Drawn colour = color x tint, alpha
// also x alphaFactor.
class Graphic : public Component {
 public:
  Color color() const { return color_; }
  void SetColor(const Color& c) { color_ = c; }
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool v) { raycastTarget_ = v; }

  Color tint() const { return tint_; }
  void SetTint(const Color& c) { tint_ = c; }
  float alphaFactor() const { return alphaFactor_; }
  void SetAlphaFactor(float a) { alphaFactor_ = a; }
  Color drawColor() const;

  RectTransform* rectTransform() const;
  Canvas* canvas() const;

  // Whether a press at this screen point lands on this graphic: active and enabled, taking presses, inside
  // its rectangle and inside every clipping mask above it.
  virtual bool Raycast(Vector2 screen) const;
  // The same with the canvas and clip already known (the event system has them from the draw list).
  virtual bool Raycast(Vector2 screen, const Canvas& canvas, const std::optional<UiRect>& clip) const;
  // The screen-space clip rectangle of the masks above this graphic, if any.
  std::optional<UiRect> ClipRect() const;
  // The size layout uses when nothing else says (e.g. an image's sprite size); 0 when it has none.
  virtual Vector2 preferredSize() const { return Vector2(0); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  Color color_ = Color::White();
  Color tint_ = Color::White();
  float alphaFactor_ = 1;
  bool raycastTarget_ = true;
};

}  // namespace engine
