/*
 * Runs the quest cycle: a giver's approach leads to an offer, a start, a win or loss, and a
 * clean-up. Hub events reach the handlers through Subscribe, and questGUI shows the windows for
 * each stage. currentQuest is the shared state that tells whether a quest runs; StartQuest sets it
 * and FinishQuest clears it. FinishQuest has to follow each StartQuest before another offer can be
 * made, because it also removes the spawned objects, the level's subscriptions and the timer.
 */
#include "quests/QuestController.h"

#include <climits>

#include <nlohmann/json.hpp>

#include "data/GameData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/StateDump.h"
#include "engine/core/Templates.h"
#include "game/GameState.h"
#include "game/Player.h"
#include "quests/QuestArrow.h"
#include "quests/QuestGUIController.h"
#include "quests/QuestGiver.h"
#include "quests/QuestLoseGUIController.h"
#include "shared/SoundController.h"

namespace Quorvane::Data::Levels {

void QuestController::Awake() {
  instantiatedQuestObjects.clear();
  // The list only borrows the level records, which stay owned by GameData, so the startedTimes
  // counts written here are kept in those shared records.
  levels.clear();
  if (auto* data = GameData::Instance(); data && data->levelData)
    for (auto& level : data->levelData->levels) levels.push_back(level.get());
  if (questGivers.empty()) questGivers = engine::GameObject::FindObjectsOfType<QuestGiver>();
  if (!hub) hub = Game::GameState::instance.Get();
  Subscribe(true);
}

void QuestController::OnEnable() {
  // The dump callback captures this and reads live members, so it is registered only while the
  // component is enabled.
  engine::StateDump::Register("quest", [this] {
    nlohmann::json offered = nullptr;
    if (offered_) offered = {{"level", IndexOf(offered_)}, {"description", offered_->description}};
    nlohmann::json running = nullptr;
    if (currentQuest)
      running = {{"level", IndexOf(currentQuest)},
                 {"description", currentQuest->description},
                 {"info", currentQuest->GetLevelInfo()},
                 {"objects", instantiatedQuestObjects.size()}};
    nlohmann::json started = nlohmann::json::array();
    for (const Level* level : levels) started.push_back(level->startedTimes);
    int available = 0;
    for (const QuestGiver* giver : questGivers)
      available += giver && giver->gameObject()->activeInHierarchy() && giver->Active();
    const bool loseShown = questGUI && questGUI->loseGUIController && questGUI->loseGUIController->loseGUIwindow &&
                           questGUI->loseGUIController->loseGUIwindow->activeInHierarchy();
    return nlohmann::json{{"offered", offered},    {"loseShown", loseShown},  {"running", running},
                          {"winShown", winShown_}, {"startedTimes", started}, {"giversAvailable", available}};
  });
}

void QuestController::OnDisable() { engine::StateDump::Unregister("quest"); }

// The level assets outlive the scene: leave them no link to this scene's hub.
void QuestController::OnDestroy() {
  Subscribe(false);
  if (currentQuest) {
    currentQuest->InfoChanged.Remove(this, &QuestController::CurrentQuest_InfoChanged);
    currentQuest->Unlisten();
    currentQuest = nullptr;
  }
}

void QuestController::Subscribe(bool on) {
  Game::GameState* state = hub.Get();
  // subscribed_ makes repeated calls harmless: a second Subscribe(true) would otherwise have each
  // hub event handled twice.
  if (!state || subscribed_ == on) return;
  subscribed_ = on;
  if (on) {
    state->Win.Add(this, &QuestController::WinQuest);
    state->Dead.Add(this, &QuestController::LoseQuest);
    state->Lose.Add(this, &QuestController::LoseQuestWithMessage);
  } else {
    state->Win.Remove(this, &QuestController::WinQuest);
    state->Dead.Remove(this, &QuestController::LoseQuest);
    state->Lose.Remove(this, &QuestController::LoseQuestWithMessage);
  }
}

void QuestController::PlayerNearQuestGiver(QuestGiver* questGiver) {
  // A running quest blocks new offers, and the check for an empty list is what lets ChooseLevel
  // index its candidates.
  if (currentQuest || levels.empty()) return;
  // Remembered from the offer until StartQuest, which treats this giver differently from the
  // others.
  currentQuestGiver = questGiver;
  Level* quest = ChooseLevel();
  offered_ = quest;
  if (questGUI) questGUI->ProposeToCompleteQuest(this, quest, questGiver ? questGiver->giverCamera : nullptr);
}

// Draws at random among the levels started least often, so each gets its turn before one repeats.
// With counts 2, 0, 1, 0 the minimum is 0 and the draw is between the second and the fourth. Needs
// a non-empty list.
Level* QuestController::ChooseLevel() {
  int32_t minVal = INT32_MAX;
  for (const Level* level : levels)
    if (level->startedTimes < minVal) minVal = level->startedTimes;
  std::vector<Level*> candidates;
  for (Level* level : levels)
    if (level->startedTimes == minVal) candidates.push_back(level);
  Level* picked = candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
  // Counted when the level is offered, not when it is accepted, so an offer that is turned down
  // also moves the level back in the rotation.
  ++picked->startedTimes;
  return picked;
}

void QuestController::StartQuest(Level* quest) {
  offered_ = nullptr;
  winShown_ = false;
  currentQuest = quest;
  // Listen comes before the first refresh because it may reset progress, as a score level does,
  // and the display should start from the fresh values.
  if (Game::GameState* state = hub.Get()) quest->Listen(state);
  quest->InfoChanged.Add(this, &QuestController::CurrentQuest_InfoChanged);
  CurrentQuest_InfoChanged();
  DisabelAllQuestGiversExcept(currentQuestGiver);

  instantiatedQuestObjects.clear();
  for (const std::string& name : quest->levelTemplates) {
    // A level naming a template nobody registered starts without it rather than stopping the game.
    if (!engine::Templates::Has(name)) {
      engine::Log::Error("Quest level " + quest->description + " names no template: " + name);
      continue;
    }
    if (engine::GameObject* object = engine::Templates::Instantiate(name))
      instantiatedQuestObjects.emplace_back(object);
  }
  // The arrow takes plain pointers, so the handles are resolved here; one that has already gone
  // becomes null, which Enable skips.
  std::vector<engine::GameObject*> copy;
  for (const auto& object : instantiatedQuestObjects) copy.push_back(object.Get());
  if (questArrow) questArrow->Enable(copy);
}

void QuestController::CurrentQuest_InfoChanged() {
  if (currentQuest && questGUI) questGUI->RefreshQuestInfo(currentQuest);
}

// The other givers lose their whole game object, while the one that gave the quest is only
// switched off through its own SetActive.
void QuestController::DisabelAllQuestGiversExcept(QuestGiver* giver) {
  for (QuestGiver* other : questGivers)
    if (other && other != giver) other->gameObject()->SetActive(false);
  if (giver) giver->SetActive(false);
}

void QuestController::EnableAllQuestGiversFarFromPlayer() {
  Game::GameState* state = hub.Get();
  Game::Player* player = state ? state->player : nullptr;
  for (QuestGiver* giver : questGivers) {
    if (!giver) continue;
    // Without a player, every giver counts as far and comes back. One that is too near keeps its
    // object as it was, so a hidden giver does not pop up beside the player.
    const bool far = !player || engine::math::Distance(giver->transform()->position(),
                                                       player->transform()->position()) > kGiverReturnDistance;
    if (far) giver->gameObject()->SetActive(true);
  }
  for (QuestGiver* giver : questGivers)
    if (giver) giver->SetActive(true);
}

// A Win while the win screen already shows (two kills in one frame) or while no quest runs must not pay.
void QuestController::WinQuest() {
  if (!currentQuest || winShown_) return;
  // Set before the window opens and held until FinishQuest or the next StartQuest; winning does
  // not itself end the quest here.
  winShown_ = true;
  if (questGUI) questGUI->Win(this, currentQuest);
}

// Unlike LoseQuestWithMessage, this also acts when no quest runs, since the player can die at such
// a time; the window then receives a null quest.
void QuestController::LoseQuest() {
  if (questGUI)
    questGUI->Lose(this, currentQuest);
  else
    FinishQuest();
}

void QuestController::LoseQuestWithMessage() {
  if (!currentQuest) return;
  if (auto* sound = Sound::SoundController::Instance()) sound->Play("lose", 1, 1);
  if (questGUI)
    questGUI->LoseMessage(this, currentQuest);
  else
    FinishQuest();
}

// Works with or without a running quest, as each step checks what it touches. The refresh handler
// is removed first, so nothing done during the clean-up redraws the quest's info.
void QuestController::FinishQuest() {
  if (currentQuest) currentQuest->InfoChanged.Remove(this, &QuestController::CurrentQuest_InfoChanged);
  // Objects that were destroyed during play resolve to null and are skipped.
  for (const auto& object : instantiatedQuestObjects)
    if (engine::GameObject* live = object.Get()) engine::Destroy(live);
  instantiatedQuestObjects.clear();
  if (questArrow) questArrow->Disable();
  // Must come before the pointer is cleared, or the level would stay subscribed to the hub.
  if (currentQuest) currentQuest->Unlisten();
  currentQuest = nullptr;
  winShown_ = false;
  // A timed level's countdown would otherwise end the play after its quest is over.
  if (Game::GameState* state = hub.Get()) state->StopTimer();
  EnableAllQuestGiversFarFromPlayer();
}

// Gives the level's position in the list for the dump, or -1 for a level that is not in it.
int QuestController::IndexOf(const Level* level) const {
  for (size_t i = 0; i < levels.size(); ++i)
    if (levels[i] == level) return static_cast<int>(i);
  return -1;
}

}  // namespace Quorvane::Data::Levels
