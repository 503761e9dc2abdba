/*
 * Keeps achievement counters in step with the game by subscribing each kind to the event that
 * drives it. Hub counters and the kill counter add to achievementVal on each matching event, while
 * the wallet and level kinds overwrite it with the current amount. Every handler ends in
 * CheckCompleted, so completion is judged right after the value is handled. Listen begins with
 * Unlisten in each kind, and Unlisten needs the same source that Listen used, which is why the
 * hub, wallet or skill record is remembered in between.
 */
#include "progression/achievements/AchievementKinds.h"

#include <memory>

#include "data/CharacterSkills.h"
#include "data/ContentFile.h"
#include "data/GameData.h"
#include "data/MoneyData.h"

namespace Quorvane::Data::Achievement {

// ---- hub counters

void HubCountAchievement::Listen(Game::GameState* hub) {
  // Dropping the old subscription first keeps a second Listen from counting each event twice; it
  // also means a null hub simply leaves the achievement idle.
  Unlisten();
  if (!hub) return;
  state = hub;
  Source(*hub).Add(this, &HubCountAchievement::Count);
}

void HubCountAchievement::Unlisten() {
  if (Game::GameState* hub = state.Get()) Source(*hub).Remove(this, &HubCountAchievement::Count);
  state.Reset();
}

void HubCountAchievement::Count() {
  achievementVal += 1;
  CheckCompleted();
}

// ---- kills

void AchievementKilled::LoadKindFields(const Data::ContentNode& entry) {
  needSpecialName = entry.Bool("needSpecialName");
  specialName = entry.OptionalString("specialName");
}

void AchievementKilled::Listen(Game::GameState* hub) {
  Unlisten();
  if (!hub) return;
  state = hub;
  hub->BotKill.Add(this, &AchievementKilled::OnBotKill);
}

void AchievementKilled::Unlisten() {
  if (Game::GameState* hub = state.Get()) hub->BotKill.Remove(this, &AchievementKilled::OnBotKill);
  state.Reset();
}

void AchievementKilled::OnBotKill(std::string killedName) {
  // Without needSpecialName every kill counts. With it set and specialName "Wolf", a kill reported
  // as "Fox" leaves the value as it was.
  if (!needSpecialName || killedName == specialName) achievementVal += 1;
  CheckCompleted();
}

// ---- wallet counters

void WalletCountAchievement::Listen(Game::GameState*) {
  // The hub argument is ignored: the wallet comes from GameData, and without one nothing is
  // subscribed.
  Unlisten();
  auto* hub = GameData::Instance();
  if (!hub || !hub->moneyData) return;
  data = hub->moneyData;
  Source(*data).Add(this, &WalletCountAchievement::Follow);
}

void WalletCountAchievement::Unlisten() {
  if (data) Source(*data).Remove(this, &WalletCountAchievement::Follow);
  data = nullptr;
}

void WalletCountAchievement::Follow() {
  achievementVal = Counter(*data);
  CheckCompleted();
}

engine::Event<>& AchievementFoodCount::Source(Data::MoneyData& wallet) const { return wallet.FoodChanged; }
int32_t AchievementFoodCount::Counter(const Data::MoneyData& wallet) const { return wallet.Food(); }
engine::Event<>& AchievementGoldCount::Source(Data::MoneyData& wallet) const { return wallet.MoneyChanged; }
int32_t AchievementGoldCount::Counter(const Data::MoneyData& wallet) const { return wallet.Money(); }

// ---- player level

namespace {

// A reset of the save replaces every record; an old pointer must not be touched after that.
bool StillLive(const Skills::SkillData::CharacterSkills* record) {
  auto* hub = GameData::Instance();
  if (!record || !hub || !hub->skillData || !hub->skillData->characters) return false;
  // Only addresses are compared, so a record that is already gone is never dereferenced.
  for (const auto& c : *hub->skillData->characters)
    if (c.get() == record) return true;
  return false;
}

}  // namespace

void AchievementPlayerGetLevel::Listen(Game::GameState*) {
  Unlisten();
  auto* hub = GameData::Instance();
  if (!hub || !hub->skillData) return;
  skills = hub->skillData->GetPlayerStats();
  if (!skills) return;
  skills->LevelChanged.Add(this, &AchievementPlayerGetLevel::OnLevelChanged);
  // The event reports changes only, so the level already reached has to be applied here; otherwise
  // the value would wait for the next level-up.
  OnLevelChanged(skills->Level());
}

void AchievementPlayerGetLevel::Unlisten() {
  // The removal is skipped for a replaced record; the pointer is cleared either way.
  if (StillLive(skills)) skills->LevelChanged.Remove(this, &AchievementPlayerGetLevel::OnLevelChanged);
  skills = nullptr;
}

void AchievementPlayerGetLevel::OnLevelChanged(int32_t level) {
  achievementVal = level;
  CheckCompleted();
}

// ---- making them

std::unique_ptr<Achievement> MakeAchievement(AchievementKind kind) {
  switch (kind) {
    case AchievementKind::BabyGrowsUp:
      return std::make_unique<AchievementBabyGrowsUp>();
    case AchievementKind::BabyMake:
      return std::make_unique<AchievementBabyMake>();
    case AchievementKind::FoodCount:
      return std::make_unique<AchievementFoodCount>();
    case AchievementKind::GoldCount:
      return std::make_unique<AchievementGoldCount>();
    case AchievementKind::HatBought:
      return std::make_unique<AchievementHatBought>();
    case AchievementKind::HomeImprovement:
      return std::make_unique<AchievementHomeImprovement>();
    case AchievementKind::Killed:
      return std::make_unique<AchievementKilled>();
    case AchievementKind::PlayerDeath:
      return std::make_unique<AchievementPlayerDeath>();
    case AchievementKind::PlayerGetLevel:
      return std::make_unique<AchievementPlayerGetLevel>();
    case AchievementKind::SkinBought:
      return std::make_unique<AchievementSkinBought>();
  }
  // Reached only for a value outside the listed kinds, so callers must be ready for null.
  return nullptr;
}

void RegisterAchievementKinds() { SetAchievementMaker(&MakeAchievement); }

}  // namespace Quorvane::Data::Achievement
