#pragma once
#include <string>

#include "data/AchievementData.h"
#include "data/SkillData.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/GameState.h"

namespace Quorvane::Data {
class MoneyData;
}

namespace Quorvane::Data::Achievement {

// Counts one parameterless event of the hub: each raise adds one. The hub is held by handle, so stopping
// after the game scene is gone is safe.
class HubCountAchievement : public Achievement {
 public:
  engine::Ref<Game::GameState> state;

  void Listen(Game::GameState* hub) override;
  void Unlisten() override;

 protected:
  using Achievement::Achievement;
  virtual engine::Event<>& Source(Game::GameState& hub) const = 0;

 private:
  void Count();
};

class AchievementBabyGrowsUp final : public HubCountAchievement {
 public:
  AchievementBabyGrowsUp() : HubCountAchievement(AchievementKind::BabyGrowsUp) {}

 protected:
  engine::Event<>& Source(Game::GameState& hub) const override { return hub.BabyGrowsOlder; }
};

class AchievementBabyMake final : public HubCountAchievement {
 public:
  AchievementBabyMake() : HubCountAchievement(AchievementKind::BabyMake) {}

 protected:
  engine::Event<>& Source(Game::GameState& hub) const override { return hub.BabyMake; }
};

class AchievementHatBought final : public HubCountAchievement {
 public:
  AchievementHatBought() : HubCountAchievement(AchievementKind::HatBought) {}

 protected:
  engine::Event<>& Source(Game::GameState& hub) const override { return hub.HatBought; }
};

class AchievementHomeImprovement final : public HubCountAchievement {
 public:
  AchievementHomeImprovement() : HubCountAchievement(AchievementKind::HomeImprovement) {}

 protected:
  engine::Event<>& Source(Game::GameState& hub) const override { return hub.HomeImprovement; }
};

class AchievementPlayerDeath final : public HubCountAchievement {
 public:
  AchievementPlayerDeath() : HubCountAchievement(AchievementKind::PlayerDeath) {}

 protected:
  engine::Event<>& Source(Game::GameState& hub) const override { return hub.Dead; }
};

class AchievementSkinBought final : public HubCountAchievement {
 public:
  AchievementSkinBought() : HubCountAchievement(AchievementKind::SkinBought) {}

 protected:
  engine::Event<>& Source(Game::GameState& hub) const override { return hub.SkinBought; }
};

// Counts kills reported by the hub; with needSpecialName only kills of the animal named specialName.
class AchievementKilled final : public Achievement {
 public:
  AchievementKilled() : Achievement(AchievementKind::Killed) {}

  bool needSpecialName = false;
  std::string specialName;
  engine::Ref<Game::GameState> state;

  void LoadKindFields(const Data::ContentNode& entry) override;
  void Listen(Game::GameState* hub) override;
  void Unlisten() override;

 private:
  void OnBotKill(std::string killedName);
};

// Follows one wallet counter up and down: the value is the counter itself.
class WalletCountAchievement : public Achievement {
 public:
  Data::MoneyData* data = nullptr;

  void Listen(Game::GameState* hub) override;
  void Unlisten() override;

 protected:
  using Achievement::Achievement;
  virtual engine::Event<>& Source(Data::MoneyData& wallet) const = 0;
  virtual int32_t Counter(const Data::MoneyData& wallet) const = 0;

 private:
  void Follow();
};

class AchievementFoodCount final : public WalletCountAchievement {
 public:
  AchievementFoodCount() : WalletCountAchievement(AchievementKind::FoodCount) {}

 protected:
  engine::Event<>& Source(Data::MoneyData& wallet) const override;
  int32_t Counter(const Data::MoneyData& wallet) const override;
};

class AchievementGoldCount final : public WalletCountAchievement {
 public:
  AchievementGoldCount() : WalletCountAchievement(AchievementKind::GoldCount) {}

 protected:
  engine::Event<>& Source(Data::MoneyData& wallet) const override;
  int32_t Counter(const Data::MoneyData& wallet) const override;
};

// The value is the player's level: applied when listening starts and on every level-up.
class AchievementPlayerGetLevel final : public Achievement {
 public:
  AchievementPlayerGetLevel() : Achievement(AchievementKind::PlayerGetLevel) {}

  Skills::SkillData::CharacterSkills* skills = nullptr;

  void Listen(Game::GameState* hub) override;
  void Unlisten() override;

 private:
  void OnLevelChanged(int32_t level);
};

// A new achievement of the kind, with empty fields.
std::unique_ptr<Achievement> MakeAchievement(AchievementKind kind);
// Hands MakeAchievement to the achievement content's loader; call once at start-up, before loading.
void RegisterAchievementKinds();

}  // namespace Quorvane::Data::Achievement
