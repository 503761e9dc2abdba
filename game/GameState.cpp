/*
 * Relays the game scene's events and keeps its running score. Awake publishes the hub through
 * `instance`, and Start hooks in the achievements, which OnDisable unhooks. An award travels
 * outward as ScoresChanged and leaves the total alone; SetScores is what writes it. Timers run on
 * the HUD, which reports back through TimeIsUp.
 */
#include "game/GameState.h"

#include "game/Player.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "data/AchievementData.h"
#include "data/CharacterSkills.h"
#include "data/GameData.h"
#include "engine/core/StateDump.h"
#include "game/HUDController.h"

namespace Quorvane::Game {

void GameState::Awake() {
  instance = this;
  SetScores(0);
}

void GameState::Start() {
  // Achievements hook in once every object of the scene exists.
  if (auto* data = Data::GameData::Instance(); data && data->achievementData) {
    data->achievementData->StartListen(this);
    listening_ = true;
  }
}

void GameState::OnEnable() {
  engine::StateDump::Register("hub", [this] {
    return nlohmann::json{
        {"scores", scores}, {"whenTimeIsUpWin", whenTimeIsUpWin}, {"countdowns", hud ? hud->RunningCountDowns() : 0}};
  });
}

void GameState::OnDisable() {
  engine::StateDump::Unregister("hub");
  // StopListen must only answer a StartListen made by this hub, and a hub disabled before its
  // Start never made one.
  if (!listening_) return;
  listening_ = false;
  if (auto* data = Data::GameData::Instance(); data && data->achievementData) data->achievementData->StopListen();
}

void GameState::SetScores(int value) {
  scores = value;
  LevelScoresChanged.Invoke(value);
}

// Compares addresses only and never reads through `record`, so a pointer to an already freed
// record may be passed in.
bool IsLiveRecord(const Skills::SkillData::CharacterSkills* record) {
  auto* data = Data::GameData::Instance();
  if (!record || !data || !data->skillData || !data->skillData->characters) return false;
  for (const auto& live : *data->skillData->characters)
    if (live.get() == record) return true;
  return false;
}

Skills::SkillData::CharacterSkills* CachedPlayerRecord(Skills::SkillData::CharacterSkills*& cache) {
  if (!IsLiveRecord(cache)) {
    auto* data = Data::GameData::Instance();
    cache = data && data->skillData ? data->skillData->GetPlayerStats() : nullptr;
  }
  return cache;
}

Skills::SkillData::CharacterSkills* GameState::PlayerSkills() { return CachedPlayerRecord(playerSkill); }

void GameState::AddScores(int scores) {
  // The product is taken in single precision, as the awards were tuned with it.
  const float product = static_cast<float>(scores) * scoresMultilplier;
  // The cast drops the fraction: 15 points at a multiplier of 0.5 give 7.5 and raise 7. With the
  // default multiplier of 0 each award is 0.
  ScoresChanged.Invoke(static_cast<int>(std::trunc(product)));
}

void GameState::TimeIsUp() {
  if (!whenTimeIsUpWin) Dead.Invoke();
  // Read again: a listener of Dead may have changed the outcome.
  if (whenTimeIsUpWin) Win.Invoke();
}

void GameState::StartTimer(float time, bool whenTimeIsUpWin) {
  // One flag serves all countdowns: the latest StartTimer decides the outcome for those already
  // running too.
  this->whenTimeIsUpWin = whenTimeIsUpWin;
  if (hud) hud->StartCountDown(time);
}

void GameState::StopTimer() {
  if (hud) hud->StopCountDowns();
}

void GameState::AddXpToPlayer(int xp) {
  if (auto* record = PlayerSkills()) record->AddXp(xp);
}

}  // namespace Quorvane::Game

namespace Quorvane::Game {

void GameState::AddHealth(float v) {
  if (player) player->SetHealth(player->Health() + v);
}

}  // namespace Quorvane::Game
