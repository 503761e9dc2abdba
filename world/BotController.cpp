/*
 * Takes a bot off the spawner's list, then gives its object back to the pool, looked up on first
 * need.
 */
#include "world/BotController.h"

#include "engine/core/GameObject.h"
#include "engine/platform/ObjectPool.h"
#include "world/Bot.h"

namespace Quorvane::Game {

void BotController::ReturnInPull(Bot* obj) {
  if (!obj) return;
  RemoveFromList(obj);
  if (!pool) pool = engine::ObjectPool::Instance();
  if (pool) pool->Release(obj->gameObject());
}

}  // namespace Quorvane::Game
