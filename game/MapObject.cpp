/*
 * Keeps an icon above its target from one coroutine begun in Start. With a targetSource the target
 * is asked for anew each frame; otherwise the fixed target is followed until it goes. Both paths
 * place the icon through Follow, which skips the work when nothing has moved.
 */
#include "game/MapObject.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/KeptSearch.h"
#include "engine/core/Object.h"
#include "engine/render/Renderer.h"

namespace Quorvane::Game {

void MapObject::Start() { StartCoroutine(FollowTarget()); }

void MapObject::Follow() {
  engine::Transform* marked = target.Get();
  if (!marked) return;
  if (marked == placedFor_ && marked->worldStamp() == targetStamp_ && transform()->worldStamp() == iconStamp_) return;
  transform()->SetPosition(marked->position() + kHeight * engine::math::Up);
  transform()->SetRotation(engine::math::Euler(0, marked->eulerAngles().y, 0));
  placedFor_ = marked;
  targetStamp_ = marked->worldStamp();
  // Read after the icon has been placed, so its own move doesn't count as a change next frame.
  iconStamp_ = transform()->worldStamp();
}

engine::Routine MapObject::FollowTarget() {
  if (targetSource) {
    // The icon's renderers are looked for again only when the objects' structure has changed since.
    engine::KeptSearch<std::vector<engine::Renderer*>> renderers;
    // Hiding switches off the renderers, not the object, so this loop goes on and can show the
    // icon again.
    for (;;) {
      target = targetSource();
      for (engine::Renderer* r :
           renderers.Get([this] { return gameObject()->GetComponentsInChildren<engine::Renderer>(); }))
        r->SetEnabled(static_cast<bool>(target));
      Follow();
      co_await engine::NextFrame();
    }
  }
  if (!target) co_return;
  Follow();
  co_await engine::WaitSecondsRealtime(1);
  while (target) {
    Follow();
    co_await engine::NextFrame();
  }
}

}  // namespace Quorvane::Game
