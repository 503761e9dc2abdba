#pragma once
#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class Graphic;
class Image;
class Object;
class RectTransform;
class Transform;

// Makes tweens. Each animates one value of a target from its value when the tween starts (after the
// delay) to the given end value over `duration` seconds, and stops safely when the target is destroyed.
// Kill(target) stops the tweens made on that exact target (the Transform for scale and moves, the Graphic
// for colours).
class Tweens {
 public:
  static Tween Scale(Transform* target, const Vector3& to, float duration);
  static Tween Scale(Transform* target, float uniform, float duration) {
    return Scale(target, Vector3(uniform), duration);
  }
  static Tween ScaleX(Transform* target, float to, float duration);
  static Tween ScaleY(Transform* target, float to, float duration);
  static Tween Move(Transform* target, const Vector3& to, float duration);       // world position
  static Tween LocalMove(Transform* target, const Vector3& to, float duration);  // local position
  static Tween AnchorPos(RectTransform* target, const Vector2& to, float duration);
  static Tween Color(Graphic* target, const engine::Color& to, float duration);
  static Tween Fade(Graphic* target, float alpha, float duration);
  static Tween FillAmount(Image* target, float to, float duration);

  // Any value through a getter and a setter; `target` (may be null) ties the tween's life to an object.
  static Tween Float(Object* target, std::function<float()> get, std::function<void(float)> set, float to,
                     float duration);
  static Tween ColorTo(Object* target, std::function<engine::Color()> get,
                       std::function<void(const engine::Color&)> set, const engine::Color& to, float duration);
  static Tween Vector3To(Object* target, std::function<Vector3()> get, std::function<void(const Vector3&)> set,
                         const Vector3& to, float duration);
  // A float from a fixed start to an end, handed to `set` every step.
  static Tween To(float from, float to, float duration, std::function<void(float)> set, Object* target = nullptr);

  static int Kill(const Object* target, bool complete = false);
  static int KillAll(bool complete = false);
  static bool IsTweening(const Object* target);
  static int ActiveCount();
};

}  // namespace engine
