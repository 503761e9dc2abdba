/*
 * Turns the family's stored records into bodies near the player. Start finds the player, the
 * records and the level spawner, and gives up without a player or a record list. Bodies come from
 * Acquire and are tied to their records by SkillUpgrade's Setup.
 */
#include "family/FamilySpawner.h"

#include "data/CharacterSkills.h"
#include "data/GameData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/platform/ObjectPool.h"
#include "family/SkillUpgrade.h"
#include "game/GameState.h"
#include "game/Player.h"
#include "world/Bot.h"
#include "world/LevelDependentSpawner.h"

namespace Quorvane::Family {

using Skills::SkillData;

void FamilySpawner::Start() {
  if (Game::GameState* hub = Game::GameState::instance.Get(); hub && hub->player) player = hub->player->transform();
  if (auto* data = Data::GameData::Instance()) skillData = data->skillData;
  if (!spawner) spawner = engine::GameObject::FindObjectOfType<Game::LevelDependentSpawner>();
  if (!skillData || !skillData->characters || !player) return;
  if (!skillData->HasNoCosort()) SpawnConsort(*skillData->characters, spawner);
  SpawnBabies(*skillData->characters);
}

// A level spawner, when there is one, is the only source tried. The object pool stands in without
// it, and there `listed` makes no difference. Callers must handle a null result.
engine::GameObject* FamilySpawner::Acquire(const char* name, const engine::Vector3& at, bool listed) {
  if (spawner) return listed ? spawner->Spawn(at, name) : spawner->SpawnBaby(at, name);
  engine::ObjectPool* pool = engine::ObjectPool::Instance();
  return pool ? pool->Acquire(name, at, engine::math::Identity()) : nullptr;
}

// Reuses the component a body already carries, so that one body doesn't get two.
static Skills::SkillUpgrade* UpgradeOf(engine::GameObject* body) {
  auto* upgrade = body->GetComponent<Skills::SkillUpgrade>();
  return upgrade ? upgrade : body->AddComponent<Skills::SkillUpgrade>();
}

void FamilySpawner::SpawnConsort(const SkillData::CharacterList& list, Game::LevelDependentSpawner* levelSpawner) {
  spawner = levelSpawner;
  SkillData::CharacterSkills* mate = nullptr;
  // The first Consort record in list order wins; a later one gets no body.
  for (const auto& c : list)
    if (!mate && c->charType == SkillData::CharType::Consort) mate = c.get();
  if (!mate || !player) return;
  engine::GameObject* body = Acquire(CONSORT, player->position() + engine::Vector3(kConsortOffset, 0, 0), true);
  if (body) UpgradeOf(body)->Setup(mate);
}

void FamilySpawner::SpawnBabies(const SkillData::CharacterList& list) {
  for (const auto& c : list)
    if (c->charType == SkillData::CharType::Baby) SpawnBaby(c.get());
}

engine::GameObject* FamilySpawner::SpawnBaby(SkillData::CharacterSkills* babySkills) {
  if (!babySkills || !player) return nullptr;
  // With the player at x = 10 a baby lands between x = 6 and x = 9, while the mate stands at x =
  // 12.
  const float d = engine::Random::Range(kBabyMinOffset, kBabyMaxOffset);
  engine::GameObject* body = Acquire(BABY, player->position() - engine::Vector3(d, 0, 0), false);
  if (!body) return nullptr;
  UpgradeOf(body)->Setup(babySkills);
  // Only babies lose their Bot here; the mate's body is left as it was acquired.
  if (auto* bot = body->GetComponent<Game::Bot>()) engine::Destroy(bot);
  return body;
}

}  // namespace Quorvane::Family
