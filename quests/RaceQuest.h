#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class AnimalInput;
class Text;
class Transform;
}  // namespace engine

namespace Quorvane::Data::Levels {

class RaceContestant;
class RacePoint;

// A race course: puts the player on the start line, counts down "3", "2", "1", then the player and the
// animal contestants run the checkpoints in order. The player passing the last one wins; a contestant
// arriving first loses the quest.
class RaceQuest : public engine::Component {
 public:
  engine::Text* countdownText = nullptr;
  engine::Transform* playerStartPos = nullptr;
  std::vector<RacePoint*> points;  // race order; every point below this object when empty
  std::vector<engine::Transform*> contestantPos;
  std::vector<engine::Ref<RaceContestant>> contestants;  // quest animals: each may be gone
  int currentPlayerPointIndex = 0;

  static constexpr float kStartDelay = 3;

  void PlayerEnter(RacePoint* racePoint);
  void ContestantArrived(RaceContestant* raceContestant);
  void StartAnimationCountdown(engine::Text* countdownText);
  // `v` is not used: control always returns after the countdown's 3 s.
  engine::Routine EnablePlayerInputAfter(engine::AnimalInput* input, float v);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  void CountdownStep(engine::Text* text, int step);
};

}  // namespace Quorvane::Data::Levels
