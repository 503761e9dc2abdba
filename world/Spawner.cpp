/*
 * Keeps a population of bots around the player. Awake starts two routines that share
 * spawnedObjects and one period: SpawnOneByOne tries to add one random name while the list is
 * below the cap, and ReturnInPullIfFarFromPlayer gives back at most one bot beyond the destroy
 * radius. A spawn checks the template, probes for ground, takes an object from the pool, lists its
 * Bot and then places it. A derived class can steer this through Names and ReturnInPull.
 */
#include "world/Spawner.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Physics.h"
#include "engine/platform/ObjectPool.h"
#include "world/Bot.h"

namespace Quorvane::Game {

using engine::Vector3;

void Spawner::Awake() {
  pool = engine::ObjectPool::Instance();
  FindPlayer();
  spawnDestroyRadiusSquare = spawnDestroyRadius * spawnDestroyRadius;
  spawnedObjects.clear();
  StartCoroutine(SpawnOneByOne());
  StartCoroutine(ReturnInPullIfFarFromPlayer());
}

// Searches again on later calls until it succeeds, so a player that appears after Awake is still
// picked up.
bool Spawner::FindPlayer() {
  if (player) return true;
  if (engine::GameObject* found = engine::GameObject::FindWithTag("Player")) player = found->transform();
  return player != nullptr;
}

std::optional<Vector3> Spawner::FindPositionForSpawn(const std::string&) {
  if (!FindPlayer()) return std::nullopt;
  for (int attempt = 0; attempt < kSpawnAttempts; ++attempt) {
    engine::Vector2 offset = engine::Random::insideUnitCircle() * spawnMaxRadius;
    Vector3 playerPos = player->position();
    Vector3 origin = playerPos + Vector3(offset.x, kProbeHeight, offset.y);
    if (glm::length(engine::math::Flat(origin) - engine::math::Flat(playerPos)) < spawnMinRadius) continue;
    auto hit = engine::Physics::Raycast(origin, Vector3(0, -1, 0), kProbeLength, raycastMask);
    if (!hit) continue;
    // raycastMask decides what the probe can hit, allowToSpawnMask what a bot may be placed on.
    // Layer 3 is bit 8, so a mask of 12 accepts it; a hit on layer 4, bit 16, costs the attempt.
    if (!(allowToSpawnMask & (1 << hit->gameObject()->layer()))) continue;
    if (ReachableGround(hit->point)) return hit->point;
  }
  return std::nullopt;
}

bool Spawner::ReachableGround(const Vector3& point) {
  engine::NavSampleResult near = engine::NavMesh::SamplePosition(point, kNavMeshReach, engine::NavMesh::AllAreas);
  // Without any nav mesh the point is accepted; otherwise the mesh must lie within kNavMeshReach
  // of it.
  return near.status == engine::NavQueryStatus::NoNavMesh || near.Found();
}

void Spawner::Spawn(const std::string& movingObjName) {
  if (!pool) pool = engine::ObjectPool::Instance();
  if (!pool) return;
  if (!engine::Templates::Has(movingObjName)) {
    if (reportedMissing_.insert(movingObjName).second)
      engine::Log::Error("Spawner " + name() + ": no template named \"" + movingObjName + "\"");
    return;
  }
  std::optional<Vector3> point = FindPositionForSpawn(movingObjName);
  if (!point) return;
  engine::GameObject* obj = pool->Acquire(movingObjName, *point, engine::math::Identity());
  Bot* bot = obj->GetComponent<Bot>();
  if (!bot) {
    engine::Log::Error("Spawner " + name() + ": template \"" + movingObjName + "\" carries no Bot");
    // The object was never listed, so no later distance pass would return it to the pool.
    pool->Release(obj);
    return;
  }
  spawnedObjects.emplace_back(bot);
  // Runs before Place, so this spawn has not yet set bot->spawner when the hook sees the bot.
  NewBotSpawned(bot);
  Place(bot, *point);
}

void Spawner::Place(Bot* bot, const Vector3& position) {
  bot->transform()->SetPosition(position);
  if (auto* agent = bot->GetComponent<engine::NavMeshAgent>()) agent->Warp(position);
  bot->spawner = this;
}

bool Spawner::Contains(const Bot* bot) const {
  return std::any_of(spawnedObjects.begin(), spawnedObjects.end(),
                     [bot](const engine::Ref<Bot>& entry) { return entry.Get() == bot; });
}

void Spawner::RemoveFromList(const Bot* bot) {
  auto it = std::find_if(spawnedObjects.begin(), spawnedObjects.end(),
                         [bot](const engine::Ref<Bot>& entry) { return entry.Get() == bot; });
  if (it != spawnedObjects.end()) spawnedObjects.erase(it);
}

engine::Routine Spawner::SpawnOneByOne() {
  const float period = spawnTime;
  co_await engine::WaitSeconds(period);
  while (true) {
    // Fetched anew each period, so a derived class may change its names between spawns.
    const std::vector<std::string>& names = Names();
    if (static_cast<int>(spawnedObjects.size()) < maxObjectCount) {
      if (!names.empty()) {
        Spawn(names[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(names.size())))]);
      } else if (!reportedEmptyNames_) {
        reportedEmptyNames_ = true;
        engine::Log::Error("Spawner " + name() + ": nothing to spawn but a cap above 0");
      }
    }
    co_await engine::WaitSeconds(period);
  }
}

engine::Routine Spawner::ReturnInPullIfFarFromPlayer() {
  const float period = spawnTime;
  co_await engine::WaitSeconds(period);
  while (true) {
    // Objects destroyed by other code no longer exist to be given back.
    std::erase_if(spawnedObjects, [](const engine::Ref<Bot>& entry) { return !entry; });
    if (FindPlayer()) {
      Vector3 playerPos = player->position();
      for (const engine::Ref<Bot>& entry : spawnedObjects) {
        Vector3 d = entry->transform()->position() - playerPos;
        if (glm::dot(d, d) > spawnDestroyRadiusSquare) {
          ReturnInPull(entry.Get());
          // ReturnInPull can erase the entry being visited, which would break the walk, so one bot
          // per period is the limit.
          break;
        }
      }
    }
    co_await engine::WaitSeconds(period);
  }
}

}  // namespace Quorvane::Game
