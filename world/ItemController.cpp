/*
 * Places pooled items around the player and takes back those left behind. Start lays out the fixed
 * items, then starts two routines with the same period: one tries to add a random item while the
 * list is below the cap, the other returns at most one item that is too far away. Both work on
 * spawnedObjects, which SpawnAt fills and ReturnInPull empties, so an item picked up by the player
 * also frees a place under the cap.
 */
#include "world/ItemController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/physics/Physics.h"
#include "engine/platform/ObjectPool.h"
#include "game/Player.h"
#include "world/InterractibleItem.h"

namespace Quorvane::Game {

using engine::Vector3;

void ItemController::Start() {
  spawnedObjects.clear();
  if (player) {
    playerTr = player->transform();
  } else if (engine::GameObject* found = engine::GameObject::FindWithTag("Player")) {
    playerTr = found->transform();
  }
  heightOfSpawnRaycast = (playerTr ? playerTr->position().y : 0) + 1000;
  spawnDestroyRadiusSquare = spawnDestroyRadius * spawnDestroyRadius;
  for (const StartItem& item : startItems) {
    float top = (playerTr ? playerTr->position().y : 0) + 1000;
    // The probe starts 1000 above the player's height and is 2500 long, so it finds ground down to
    // 1500 below the player.
    if (auto hit = engine::Physics::Raycast({item.x, top, item.z}, Vector3(0, -1, 0), kProbeLength + 1000, mask))
      SpawnAt(item.key, hit->point);
  }
  StartCoroutine(SpawnOneByOne());
  StartCoroutine(ReturnInPullIfFarFromPlayer());
}

std::optional<Vector3> ItemController::FindPositionForSpawn(const std::string&) {
  if (!playerTr) return std::nullopt;
  for (int attempt = 0; attempt < kSpawnAttempts; ++attempt) {
    engine::Vector2 offset = engine::Random::insideUnitCircle() * spawnMaxRadius;
    Vector3 playerPos = playerTr->position();
    Vector3 origin = playerPos + Vector3(offset.x, heightOfSpawnRaycast, offset.y);
    // Draws fall anywhere in the disc, so those inside the inner radius are thrown away and use up
    // an attempt. With radii 10 and 50, a draw of (0.1, 0.1) lies about 7 units off and is
    // skipped.
    if (glm::length(engine::math::Flat(origin) - engine::math::Flat(playerPos)) < spawnMinRadius) continue;
    if (auto hit = engine::Physics::Raycast(origin, Vector3(0, -1, 0), kProbeLength, mask)) return hit->point;
  }
  return std::nullopt;
}

void ItemController::Spawn(const std::string& key) {
  auto* pool = engine::ObjectPool::Instance();
  if (!pool) return;
  if (!engine::Templates::Has(key)) {
    if (reportedMissing_.insert(key).second) engine::Log::Error("ItemController: no template named \"" + key + "\"");
    return;
  }
  if (std::optional<Vector3> point = FindPositionForSpawn(key)) SpawnAt(key, *point);
}

engine::GameObject* ItemController::SpawnAt(const std::string& key, const Vector3& position) {
  auto* pool = engine::ObjectPool::Instance();
  if (!pool || !engine::Templates::Has(key)) return nullptr;
  engine::GameObject* obj = pool->Acquire(key, position, engine::math::Identity());
  if (auto* item = obj->GetComponent<InterractibleItem>()) item->itemController = this;
  // An object already listed must not be added twice, or it would count twice against maxCount.
  if (!Contains(obj)) spawnedObjects.emplace_back(obj);
  ObjectSpawned.Invoke(obj);
  return obj;
}

void ItemController::ReturnInPull(engine::GameObject* objToDelete) {
  if (!objToDelete) return;
  RemoveFromList(objToDelete);
  if (auto* pool = engine::ObjectPool::Instance()) pool->Release(objToDelete);
}

bool ItemController::Contains(const engine::GameObject* item) const {
  return std::any_of(spawnedObjects.begin(), spawnedObjects.end(),
                     [item](const engine::Ref<engine::GameObject>& e) { return e.Get() == item; });
}

void ItemController::RemoveFromList(const engine::GameObject* item) {
  auto it = std::find_if(spawnedObjects.begin(), spawnedObjects.end(),
                         [item](const engine::Ref<engine::GameObject>& e) { return e.Get() == item; });
  if (it != spawnedObjects.end()) spawnedObjects.erase(it);
}

engine::Routine ItemController::SpawnOneByOne() {
  const float period = spawnTime;
  co_await engine::WaitSeconds(period);
  while (true) {
    if (static_cast<int>(spawnedObjects.size()) < maxCount && !bots.empty())
      Spawn(bots[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(bots.size())))]);
    co_await engine::WaitSeconds(period);
  }
}

engine::Routine ItemController::ReturnInPullIfFarFromPlayer() {
  const float period = spawnTime;
  co_await engine::WaitSeconds(period);
  while (true) {
    // Handles to destroyed objects must go first, because the loop below dereferences entries
    // without a test. Until then they still count towards the cap.
    std::erase_if(spawnedObjects, [](const engine::Ref<engine::GameObject>& e) { return !e; });
    if (playerTr) {
      Vector3 playerPos = playerTr->position();
      for (const auto& entry : spawnedObjects) {
        Vector3 d = entry->transform()->position() - playerPos;
        if (glm::dot(d, d) > spawnDestroyRadiusSquare) {
          ReturnInPull(entry.Get());
          // ReturnInPull has just erased this entry from the list being walked, so going on would
          // use an invalid iterator. Other far items wait for later periods.
          break;
        }
      }
    }
    co_await engine::WaitSeconds(period);
  }
}

}  // namespace Quorvane::Game
