#pragma once
#include "data/SkillData.h"
#include "engine/core/Component.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace Quorvane::Family {

class FamilyController;

// A wild animal that can become the player's mate. It wanders near where it was placed and stands still
// while the player touches it, the take-as-mate button showing; when the family already has a mate, the
// body becomes that mate's at once.
class Consort : public engine::Component {
 public:
  engine::GameObject* fx = nullptr;     // marks the candidate
  engine::GameObject* reach = nullptr;  // the volume the player touches to be offered it
  FamilyController* family = nullptr;

  // Turns this animal into the body of the mate `stats`: companion behaviour, values and coat; it leaves
  // its spawner and stops being a wild animal and a candidate.
  void MakeFamilyConsort(Skills::SkillData::CharacterSkills* stats);

  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;

 protected:
  void Start() override;
  void Update() override;

 private:
  void Wander();

  bool touched_ = false;      // the player's collider is in the trigger volume
  float sinceNewTarget_ = 0;  // seconds since the last wander target was chosen
};

}  // namespace Quorvane::Family
