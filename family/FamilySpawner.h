#pragma once
#include "data/SkillData.h"
#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
namespace Quorvane::Game {
class LevelDependentSpawner;
}

namespace Quorvane::Family {

// Places the family's bodies beside the player when the game scene starts, and a new baby's body.
class FamilySpawner : public engine::Component {
 public:
  static constexpr const char* CONSORT = "Consort";
  static constexpr const char* BABY = "Baby";
  static constexpr float kConsortOffset = 2;                      // to the player's right (world +X)
  static constexpr float kBabyMinOffset = 1, kBabyMaxOffset = 4;  // to the player's left (world -X)

  engine::Transform* player = nullptr;
  Skills::SkillData* skillData = nullptr;
  Game::LevelDependentSpawner* spawner = nullptr;

  void SpawnConsort(const Skills::SkillData::CharacterList& list, Game::LevelDependentSpawner* levelSpawner);
  void SpawnBabies(const Skills::SkillData::CharacterList& list);
  engine::GameObject* SpawnBaby(Skills::SkillData::CharacterSkills* babySkills);

 protected:
  void Start() override;

 private:
  engine::GameObject* Acquire(const char* name, const engine::Vector3& at, bool listed);
};

}  // namespace Quorvane::Family
