/*
 * Keeps the base spawner's names and cap in step with the character data. Start subscribes
 * ChangeBots to the list's Added and Removed events and calls it once; the inherited routine then
 * reads the result through Names and maxObjectCount. Spawn and SpawnBaby place a named object at
 * once, outside that routine, and differ only in whether the bot is listed.
 */
#include "world/LevelDependentSpawner.h"

#include "data/GameData.h"
#include "data/SkillData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/ObjectPool.h"
#include "world/Bot.h"

namespace Quorvane::Game {

void LevelDependentSpawner::Start() {
  if (auto* data = Data::GameData::Instance()) skillData = data->skillData;
  if (skillData && skillData->characters) {
    skillData->characters->Added.Add(this, &LevelDependentSpawner::ChangeBots);
    skillData->characters->Removed.Add(this, &LevelDependentSpawner::ChangeBots);
    subscribedList_ = skillData->characters.get();
  }
  ChangeBots();
}

void LevelDependentSpawner::OnDisable() {
  if (skillData && skillData->characters && skillData->characters.get() == subscribedList_) {
    skillData->characters->Added.Remove(this, &LevelDependentSpawner::ChangeBots);
    skillData->characters->Removed.Remove(this, &LevelDependentSpawner::ChangeBots);
  }
  subscribedList_ = nullptr;
}

void LevelDependentSpawner::ChangeBots() {
  if (skillData && skillData->HasNoCosort()) {
    botNames = {consortName};
    maxObjectCount = 1;
  } else {
    // Names and cap are cleared together, because the base routine logs an error when the cap is
    // above 0 and there are no names.
    botNames.clear();
    maxObjectCount = 0;
  }
}

void LevelDependentSpawner::ReturnInPull(Bot* obj) {
  if (!obj) return;
  RemoveFromList(obj);
  if (!pool) pool = engine::ObjectPool::Instance();
  if (pool) pool->Release(obj->gameObject());
}

engine::GameObject* LevelDependentSpawner::Spawn(const engine::Vector3& position, const std::string& name) {
  return Place(position, name, true);
}

engine::GameObject* LevelDependentSpawner::SpawnBaby(const engine::Vector3& position, const std::string& name) {
  return Place(position, name, false);
}

engine::GameObject* LevelDependentSpawner::Place(const engine::Vector3& position, const std::string& name,
                                                 bool listed) {
  if (!pool) pool = engine::ObjectPool::Instance();
  if (!pool) return nullptr;
  engine::GameObject* obj = pool->Acquire(name, position, engine::math::Identity());
  Bot* bot = obj->GetComponent<Bot>();
  if (!bot) {
    engine::Log::Error("LevelDependentSpawner: template \"" + name + "\" carries no Bot");
    return obj;
  }
  // A listed bot also counts towards maxObjectCount, so one placed here can hold back the
  // routine's next spawn.
  if (listed) spawnedObjects.emplace_back(bot);
  // The class name is needed: the three-argument Place here hides the base one, which moves the
  // bot and sets its spawner.
  Spawner::Place(bot, position);
  return obj;
}

void LevelDependentSpawner::RemoveFromSpawner(Bot* obj) { RemoveFromList(obj); }

}  // namespace Quorvane::Game
