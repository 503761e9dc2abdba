/*
 * Collects targets from the trigger's enter and exit callbacks and uses them in Attack, which hits
 * at most one target per call. The owner is filtered out on entry, so Attack does not look for it
 * again. The list holds handles, and Attack clears out the destroyed ones before it dereferences
 * any.
 */
#include "game/CharacterDamager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace Quorvane::Game {

namespace {
// Positions closer than about 0.00001 units are the same place.
constexpr float kSamePlaceSqrDistance = 1e-10f;

IDamagable* DamagableOf(engine::Collider* collider) {
  return collider ? collider->GetComponent<IDamagable>() : nullptr;
}
}  // namespace

void CharacterDamager::Start() { damagables.clear(); }

// Compares positions, not pointers: a target whose transform sits where the character's does
// counts as the owner. Without a character or a target transform nobody is filtered out.
bool CharacterDamager::IsOwner(const IDamagable& target) const {
  engine::Transform* where = target.Position();
  if (!character || !where) return false;
  engine::Vector3 d = where->position() - character->position();
  return glm::dot(d, d) < kSamePlaceSqrDistance;
}

void CharacterDamager::OnTriggerEnter(engine::Collider* other) {
  IDamagable* target = DamagableOf(other);
  if (!target) return;
  enterDamagableCache = target;
  if (!IsOwner(*target)) damagables.emplace_back(target);
}

void CharacterDamager::OnTriggerExit(engine::Collider* other) {
  IDamagable* target = DamagableOf(other);
  if (!target) return;
  exitDamagableCache = target;
  // Erases one entry only, so a target listed twice needs two exits to leave the list.
  auto it = std::find_if(damagables.begin(), damagables.end(), [&](const auto& ref) { return ref.Get() == target; });
  if (it != damagables.end()) damagables.erase(it);
}

void CharacterDamager::DropDestroyed() {
  std::erase_if(damagables, [](const auto& ref) { return !ref; });
}

void CharacterDamager::Attack(IDamagable* damager, float damage) {
  DropDestroyed();
  if (damagables.empty()) return;
  for (auto& ref : damagables) {
    if (!ref->IsDead()) {
      ref->GetHit(damager, weaponMultiplierDamage * damage);
      return;
    }
  }
  // Reached only when every listed target was dead.
  std::erase_if(damagables, [](const auto& ref) { return ref->IsDead(); });
}

}  // namespace Quorvane::Game
