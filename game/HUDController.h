#pragma once
#include <vector>

#include "data/SkillData.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace Quorvane::Game {

class Player;

// The always-visible overlay: coins, food, health, energy and experience, and the countdown of timed
// quests. It is also what notices the player's death: every health change at or below 0 raises the hub's
// Dead.
class HUDController : public engine::Component {
 public:
  // Set in the scene.
  engine::RectTransform* xpBottomImageRectTransform = nullptr;
  engine::Text* levelTimerText = nullptr;
  engine::Text* foodText = nullptr;
  engine::Text* coinsText = nullptr;
  engine::Image* healthImage = nullptr;
  engine::Image* energyImage = nullptr;
  // The player's level, shown at the start of the experience bar; optional.
  engine::Text* levelText = nullptr;
  Player* player = nullptr;

  // The player's experience record, found on first use and kept.
  Skills::SkillData::CharacterSkills* PlayerSkills();

  void ChangeCoinsText();
  void ChangeFoodText();
  void ChangeHealthBar();
  void ChangeEnergyBar();
  void ChangeXpBar();

  // The countdown of `time` seconds of game time; ends by calling the hub's TimeIsUp.
  engine::Routine CountDown(float time);
  // Starts one more countdown on this object (several may run at once).
  void StartCountDown(float time);
  // Stops every countdown started here and hides the timer.
  void StopCountDowns();
  int RunningCountDowns() const;

 protected:
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  void Flash(engine::Text* label);
  void Subscribe();
  void Unsubscribe();

  Skills::SkillData::CharacterSkills* playerSkill = nullptr;
  Skills::SkillData::CharacterSkills* xpSubscribed_ = nullptr;
  // The player listened to, by handle: when the scene goes the player may go first.
  engine::Ref<Player> playerSubscribed_;
  std::vector<engine::RoutineId> countDowns_;
};

}  // namespace Quorvane::Game
