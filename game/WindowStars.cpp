/*
 * Poses a star at alpha 0 and local scale 3, then tweens it to opaque white at scale 1; StarIn
 * names only end values, so StarFrom goes first.
 */
#include "game/WindowStars.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace Quorvane::Game {

void StarFrom(engine::Image* star) {
  if (!star) return;
  star->SetColor({1, 1, 1, 0});
  star->transform()->SetLocalScale(engine::Vector3(3));
}

void StarIn(engine::Image* star, float delay) {
  if (!star) return;
  engine::Tweens::Color(star, engine::Color::White(), 0.8f).SetDelay(delay).SetUpdate(true);
  engine::Tweens::Scale(star->transform(), 1.f, 0.8f).SetDelay(delay).SetUpdate(true);
}

}  // namespace Quorvane::Game
