/*
 * Runs one coroutine per enabling that waits out destroyTime, then destroys the whole game object,
 * this component included.
 */
#include "world/TimeDestroyer.h"

#include "engine/core/GameObject.h"

namespace Quorvane::Game {

void TimeDestroyer::OnEnable() { StartCoroutine(DestroyLater()); }

engine::Routine TimeDestroyer::DestroyLater() {
  co_await engine::WaitSeconds(destroyTime);
  engine::Destroy(gameObject());
}

}  // namespace Quorvane::Game
