#pragma once
#include "engine/core/Component.h"

namespace engine {

class Collider;

// A volume on an animal's body (a paw, the jaws) that is live only while one of the animal's attacks with
// the same index runs. Its collider is made a trigger and its object stays inactive between attacks, so
// every attack gives a fresh enter for whatever already stands inside it. What a touch does is the game's:
// derive and override OnStrike.
class AttackTrigger : public Component {
 public:
  int index = 1;  // the attack that activates this volume

  // Called by the animal at the start and end of an attack.
  void Activate();
  void Deactivate();
  bool IsActive() const { return active_; }

  void OnTriggerEnter(Collider* other) override;

 protected:
  void Awake() override;
  // A collider entered the live volume.
  virtual void OnStrike(Collider* other) {}

 private:
  Collider* collider_ = nullptr;
  bool active_ = false;
};

}  // namespace engine
