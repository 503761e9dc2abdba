#include "engine/animal/AttackTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"

namespace engine {

void AttackTrigger::Awake() {
  collider_ = GetComponent<Collider>();
  if (collider_) {
    collider_->SetIsTrigger(true);
    collider_->SetEnabled(active_);
  } else {
    Log::Warning("Attack trigger '" + gameObject()->name() + "' has no collider");
  }
  // Created idle: the animal wakes the volume for the length of an attack.
  if (!active_) gameObject()->SetActive(false);
}

void AttackTrigger::Activate() {
  active_ = true;
  gameObject()->SetActive(true);
  if (collider_) collider_->SetEnabled(true);
}

void AttackTrigger::Deactivate() {
  active_ = false;
  if (collider_) collider_->SetEnabled(false);
  gameObject()->SetActive(false);
}

void AttackTrigger::OnTriggerEnter(Collider* other) {
  // The physics calls every component of the object, so a volume that is idle must ignore touches itself.
  if (active_ && isActiveAndEnabled()) OnStrike(other);
}

}  // namespace engine
