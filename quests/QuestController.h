#pragma once
#include <vector>

#include "data/LevelData.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "shared/IQuestFinisher.h"

#include "engine/core/GameObject.h"

namespace Quorvane::Game {
class GameState;
}

namespace Quorvane::Data::Levels {

class QuestArrow;
class QuestGiver;
class QuestGUIController;

// Owns the quest flow of the game scene: offers a level when the player meets a giver, starts it on
// acceptance, and ends it on the hub's Win (through the win screen), Dead or Lose. A quest is running
// exactly while currentQuest is set.
class QuestController : public engine::Component, public Game::IQuestFinisher {
 public:
  QuestGUIController* questGUI = nullptr;
  QuestArrow* questArrow = nullptr;
  std::vector<Level*> levels;
  std::vector<QuestGiver*> questGivers;  // set in the scene, or every giver found when created
  QuestGiver* currentQuestGiver = nullptr;
  std::vector<engine::Ref<engine::GameObject>> instantiatedQuestObjects;  // a handle: a quest object may be gone
  Level* currentQuest = nullptr;
  engine::Ref<Game::GameState> hub;  // set in the scene; the scene's hub otherwise

  static constexpr float kGiverReturnDistance = 30;

  void PlayerNearQuestGiver(QuestGiver* questGiver);
  // The least-offered level, drawn at random among ties; counts the offer.
  Level* ChooseLevel();
  void StartQuest(Level* quest);
  // Ends the running quest (if any): destroys its objects, stops its countdown, brings the givers back.
  void FinishQuest() override;
  void WinQuest();
  void LoseQuest();
  void LoseQuestWithMessage();
  void CurrentQuest_InfoChanged();
  void DisabelAllQuestGiversExcept(QuestGiver* giver);
  void EnableAllQuestGiversFarFromPlayer();

  // The win screen is up for the running quest; a further Win must not pay again.
  bool WinShown() const { return winShown_; }
  // Position of the level in the game's level list, or -1.
  int IndexOf(const Level* level) const;
  Level* OfferedLevel() const { return offered_; }
  void ClearOffer() { offered_ = nullptr; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Subscribe(bool on);
  bool subscribed_ = false;
  bool winShown_ = false;
  Level* offered_ = nullptr;
};

}  // namespace Quorvane::Data::Levels
