#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "shared/IDamagable.h"

namespace Quorvane::Game {

// The weapon volume of a Character: a trigger that keeps the targets inside it, in order of entry, and
// hits the first living one when the character attacks.
class CharacterDamager : public engine::Component {
 public:
  engine::Transform* character = nullptr;  // the owner, ignored as a target; set in the scene
  // Targets inside the volume in order of entry; a target entering twice is listed twice. Handles, so a
  // target destroyed while inside reads as gone instead of dangling.
  std::vector<engine::Ref<IDamagable>> damagables;
  engine::Ref<IDamagable> enterDamagableCache;
  engine::Ref<IDamagable> exitDamagableCache;
  float weaponMultiplierDamage = 1;  // 1 .. 2

  // Hits the first living target with weaponMultiplierDamage x damage. With only dead targets inside it
  // drops them all and hits nobody.
  void Attack(IDamagable* damager, float damage);

  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;

 protected:
  void Start() override;

 private:
  bool IsOwner(const IDamagable& target) const;
  void DropDestroyed();
};

}  // namespace Quorvane::Game
