#include "family/Consort.h"

#include "data/GameData.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "family/ConsortFamily.h"
#include "family/FamilyController.h"
#include "family/SkillUpgrade.h"
#include "game/Player.h"
#include "world/Bot.h"
#include "world/LevelDependentSpawner.h"

namespace Quorvane::Family {

using Skills::SkillData;

namespace {

bool IsPlayers(engine::Collider* other) {
  return other && other->gameObject()->GetComponentInParent<Game::Player>() != nullptr;
}

}  // namespace

void Consort::Start() {
  auto* data = Data::GameData::Instance();
  SkillData* skills = data ? data->skillData : nullptr;
  if (skills && !skills->HasNoCosort()) {
    MakeFamilyConsort(skills->GetCharsOfType(SkillData::CharType::Consort).front());
    return;
  }
  if (fx) fx->SetActive(true);
  family = engine::GameObject::FindObjectOfType<FamilyController>();
}

void Consort::OnTriggerEnter(engine::Collider* other) {
  if (family && IsPlayers(other)) family->ActivateButtonMakeFamily(true, this);
}

void Consort::OnTriggerExit(engine::Collider* other) {
  if (family && IsPlayers(other)) family->ActivateButtonMakeFamily(false, nullptr);
}

void Consort::MakeFamilyConsort(SkillData::CharacterSkills* stats) {
  if (!GetComponent<ConsortFamily>()) gameObject()->AddComponent<ConsortFamily>();
  auto* upgrade = GetComponent<Skills::SkillUpgrade>();
  if (!upgrade) upgrade = gameObject()->AddComponent<Skills::SkillUpgrade>();
  upgrade->Setup(stats);
  if (auto* bot = GetComponent<Game::Bot>())
    if (auto* spawner = dynamic_cast<Game::LevelDependentSpawner*>(bot->spawner)) {
      spawner->RemoveFromSpawner(bot);
      engine::Destroy(bot);
    }
  if (fx) engine::Destroy(fx);
  fx = nullptr;
  engine::Destroy(this);
}

}  // namespace Quorvane::Family
