#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "quests/IArrowTarget.h"

namespace Quorvane::Data::Levels {

class RaceQuest;

// A checkpoint of a race: a trigger the player must pass; only the next one exists at any time.
class RacePoint : public engine::Component, public IArrowTarget {
 public:
  RaceQuest* raceQuest = nullptr;
  static constexpr const char* PLAYER_TAG = "Player";
  static constexpr const char* CONTESTANT_TAG = "Contestant";

  void Initialize(RaceQuest* quest) { raceQuest = quest; }

  engine::Transform* GetTransform() override { return transform(); }
  bool IsActive() const override { return gameObject()->activeInHierarchy(); }
  void SetIsActive(bool) override {}
  float DistDrawArrow() const override { return 5; }

  void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace Quorvane::Data::Levels
