#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/Player.h"
#include "game/testworld/FollowCamera.h"

namespace Quorvane::Game {

class IDamagable;
class PlayerAttackTrigger;

// Tells the camera whom the player is fighting: the last animal the player bit or the last one that hit
// the player, for as long as it lives, stays within `range` and the exchange is not older than
// `holdSeconds`.
class FightFocus : public engine::Component {
 public:
  engine::Ref<FollowCamera> followCamera;
  engine::Ref<Player> player;
  std::vector<PlayerAttackTrigger*> triggers;
  float range = 14;
  float holdSeconds = 5;

  IDamagable* current() const;

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Ref<IDamagable> bitten_;
  float bittenTime_ = -1e9f;
  std::vector<std::pair<engine::Ref<PlayerAttackTrigger>, engine::Event<IDamagable*>::Token>> subscriptions_;
};

}  // namespace Quorvane::Game
