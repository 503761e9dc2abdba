/*
 * Builds tweens for common properties and for free getters and setters. Each factory passes Make a
 * getter, a setter and an end value; Make wraps them as captureStart and apply and hands the state
 * to TweenSystem, which calls them later. Factories for a specific type refuse a null target
 * through Missing, while those taking an Object accept null. A new tween does not replace an
 * earlier one on the same property: both run, and the one added last writes last.
 */
#include "engine/tween/Tweens.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

float Mix(float a, float b, float t) { return a + (b - a) * t; }
Vector2 Mix(const Vector2& a, const Vector2& b, float t) { return a + (b - a) * t; }
Vector3 Mix(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
engine::Color Mix(const engine::Color& a, const engine::Color& b, float t) { return engine::Color::Lerp(a, b, t); }

TweenSystem& System() { return Engine::Get().System<TweenSystem>(); }

// A tween asked of no target: nothing to animate; the inert handle ignores its setters.
Tween Missing() {
  Log::Warning("Tween of a missing target ignored");
  return Tween();
}

// A tween of a value of type V read by `get` and written by `set`; progress may overshoot 0..1 (back and
// elastic eases), so the blend is unclamped.
template <class V, class Get, class Set>
Tween Make(Object* target, Get get, Set set, V to, float duration) {
  auto state = std::make_unique<detail::TweenState>();
  state->target = target;
  // Kept apart from the reference so that a tween made without a target is not taken for one whose
  // target was destroyed.
  state->hasTarget = target != nullptr;
  state->duration = duration;
  // Shared by both closures: captureStart fills it when the tween first steps, after the delay,
  // and apply reads it on each step. Until then it holds a default value, so apply must not run
  // first.
  auto start = std::make_shared<V>();
  state->captureStart = [start, get] { *start = get(); };
  state->apply = [start, set, to](float p) { set(Mix(*start, to, p)); };
  return System().Add(std::move(state));
}

}  // namespace

Tween Tweens::Scale(Transform* t, const Vector3& to, float duration) {
  if (!t) return Missing();
  // The lambdas hold a raw pointer; the system checks the target reference before it steps or
  // completes a tween, so they are not called once the target is gone.
  return Make<Vector3>(
      t, [t] { return t->localScale(); }, [t](const Vector3& v) { t->SetLocalScale(v); }, to, duration);
}

Tween Tweens::ScaleX(Transform* t, float to, float duration) {
  if (!t) return Missing();
  return Make<float>(
      t, [t] { return t->localScale().x; },
      [t](float v) {
        // Reads the scale afresh at each step and changes only x, so a ScaleX and a ScaleY can run
        // together; a copy taken at the start would undo the other's work.
        Vector3 s = t->localScale();
        t->SetLocalScale({v, s.y, s.z});
      },
      to, duration);
}

Tween Tweens::ScaleY(Transform* t, float to, float duration) {
  if (!t) return Missing();
  return Make<float>(
      t, [t] { return t->localScale().y; },
      [t](float v) {
        Vector3 s = t->localScale();
        t->SetLocalScale({s.x, v, s.z});
      },
      to, duration);
}

Tween Tweens::Move(Transform* t, const Vector3& to, float duration) {
  if (!t) return Missing();
  return Make<Vector3>(
      t, [t] { return t->position(); }, [t](const Vector3& v) { t->SetPosition(v); }, to, duration);
}

Tween Tweens::LocalMove(Transform* t, const Vector3& to, float duration) {
  if (!t) return Missing();
  return Make<Vector3>(
      t, [t] { return t->localPosition(); }, [t](const Vector3& v) { t->SetLocalPosition(v); }, to, duration);
}

Tween Tweens::AnchorPos(RectTransform* r, const Vector2& to, float duration) {
  if (!r) return Missing();
  return Make<Vector2>(
      r, [r] { return r->anchoredPosition(); }, [r](const Vector2& v) { r->SetAnchoredPosition(v); }, to, duration);
}

Tween Tweens::Color(Graphic* g, const engine::Color& to, float duration) {
  if (!g) return Missing();
  return Make<engine::Color>(
      g, [g] { return g->color(); }, [g](const engine::Color& c) { g->SetColor(c); }, to, duration);
}

Tween Tweens::Fade(Graphic* g, float alpha, float duration) {
  if (!g) return Missing();
  return Make<float>(
      g, [g] { return g->color().a; },
      [g](float a) {
        // Only alpha is replaced, so colour changes made meanwhile are kept; a Color tween on the
        // same graphic still writes alpha too.
        engine::Color c = g->color();
        c.a = a;
        g->SetColor(c);
      },
      alpha, duration);
}

Tween Tweens::FillAmount(Image* image, float to, float duration) {
  if (!image) return Missing();
  return Make<float>(
      image, [image] { return image->fillAmount(); }, [image](float v) { image->SetFillAmount(v); }, to, duration);
}

Tween Tweens::Float(Object* target, std::function<float()> get, std::function<void(float)> set, float to,
                    float duration) {
  return Make<float>(target, std::move(get), std::move(set), to, duration);
}

Tween Tweens::ColorTo(Object* target, std::function<engine::Color()> get, std::function<void(const engine::Color&)> set,
                      const engine::Color& to, float duration) {
  return Make<engine::Color>(target, std::move(get), std::move(set), to, duration);
}

Tween Tweens::Vector3To(Object* target, std::function<Vector3()> get, std::function<void(const Vector3&)> set,
                        const Vector3& to, float duration) {
  return Make<Vector3>(target, std::move(get), std::move(set), to, duration);
}

Tween Tweens::To(float from, float to, float duration, std::function<void(float)> set, Object* target) {
  // The constant getter makes the captured start equal `from`, whatever the delay: 0 to 10 at
  // eased progress 0.5 hands `set` 5.
  return Make<float>(
      target, [from] { return from; }, std::move(set), to, duration);
}

// Null stops every tween rather than none, so check a target that may be missing first.
int Tweens::Kill(const Object* target, bool complete) { return System().Kill(target, complete); }
int Tweens::KillAll(bool complete) { return System().KillAll(complete); }
bool Tweens::IsTweening(const Object* target) { return System().IsTweening(target); }
int Tweens::ActiveCount() { return System().ActiveCount(); }

}  // namespace engine
