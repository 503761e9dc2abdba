#pragma once
#include <cstdint>
#include <string>

#include "data/SkillData.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace Quorvane::Data::Levels {
class QuestController;
}

namespace Quorvane::Game {

class HUDController;
class FoodController;
class Player;
class PlayerAttackTrigger;

// The game scene's hub: carries the game's internal events, keeps the scene's score and holds the central
// objects of the scene for whatever is created at run time. One lives in the game scene; everything
// reaches it through `instance`. Nothing here is saved: the score lives as long as the scene.
class GameState : public engine::Component {
 public:
  engine::Event<> Win;
  // A raw award, already multiplied by scoresMultilplier and truncated.
  engine::Event<int> ScoresChanged;
  // The running total after every write of Scores.
  engine::Event<int> LevelScoresChanged;
  engine::Event<std::string> BotKill;
  engine::Event<> CoinPicked;
  engine::Event<std::string> ItemCollected;
  engine::Event<> PointReached;
  engine::Event<> HomeImprovement;
  engine::Event<> Dead;
  engine::Event<> Lose;
  engine::Event<> HatBought;
  engine::Event<> SkinBought;
  engine::Event<> BabyMake;
  engine::Event<> BabyGrowsOlder;

  // Set in the scene.
  HUDController* hud = nullptr;
  FoodController* foodController = nullptr;
  Data::Levels::QuestController* questController = nullptr;
  Player* player = nullptr;
  // The four attack volumes of the player's animal.
  PlayerAttackTrigger* playerAttackTrigger1 = nullptr;
  PlayerAttackTrigger* playerAttackTrigger2 = nullptr;
  PlayerAttackTrigger* playerAttackTrigger3 = nullptr;
  PlayerAttackTrigger* playerAttackTrigger4 = nullptr;

  // The hub of the current game scene; it reads as null once that scene is gone and before the next one.
  static inline engine::Ref<GameState> instance;

  // Set in the scene; 0 unless the scene says otherwise.
  float scoresMultilplier = 0;
  bool whenTimeIsUpWin = false;

  int Scores() const { return scores; }
  // Stores the total and raises LevelScoresChanged, also when the value did not change.
  void SetScores(int value);
  // The player's experience record, found on the first read and kept for the life of the scene. A load
  // that replaces the record list frees the old records, so then the live one is found again.
  Skills::SkillData::CharacterSkills* PlayerSkills();

  // Raises ScoresChanged with trunc(scores x scoresMultilplier); only the combo counter changes Scores.
  void AddScores(int scores);
  void GotCoin() { CoinPicked.Invoke(); }
  void GotItem(const std::string& item) { ItemCollected.Invoke(item); }
  void PlayerReachedPoint() { PointReached.Invoke(); }
  void ImprovementBought() { HomeImprovement.Invoke(); }
  void HatBeenBought() { HatBought.Invoke(); }
  void SkinBeenBought() { SkinBought.Invoke(); }
  void BabyMade() { BabyMake.Invoke(); }
  void BabyGrowsUp() { BabyGrowsOlder.Invoke(); }
  void AddBotKilled(const std::string& killedBotName) { BotKill.Invoke(killedBotName); }
  void CharDied() { Dead.Invoke(); }
  void LevelFinished() { Win.Invoke(); }
  void LoseQuest() { Lose.Invoke(); }
  // The countdown's end: Dead for a losing countdown, then Win for a winning one.
  void TimeIsUp();

  // Remembers the outcome and starts one more countdown of `time` seconds on the HUD.
  void StartTimer(float time, bool whenTimeIsUpWin);
  // Stops every running countdown, so a timed quest that ended (won, lost or by death) cannot end the play
  // later when its forgotten countdown runs out. The quest flow calls it when a quest ends.
  void StopTimer();
  // The health pack calls it: heals the player by v, up to its maximum (the player's setter clamps).
  void AddHealth(float v);
  void AddXpToPlayer(int xp);

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  int scores = 0;
  Skills::SkillData::CharacterSkills* playerSkill = nullptr;
  bool listening_ = false;
};

// Whether the record is still one of the game's characters (a load or reset frees the old ones).
bool IsLiveRecord(const Skills::SkillData::CharacterSkills* record);
// The player's record, kept in `cache` while it stays live.
Skills::SkillData::CharacterSkills* CachedPlayerRecord(Skills::SkillData::CharacterSkills*& cache);

}  // namespace Quorvane::Game
