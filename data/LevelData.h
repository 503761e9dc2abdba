#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace Quorvane::Data {
class ContentNode;
}

namespace Quorvane::Game {
class GameState;
}

namespace Quorvane::Data::Levels {

// The kinds of quest level. A level's goal fields are the union of what the kinds use; each kind reads
// only its own. The loader builds the class of each kind (quests/), which adds the progress counters.
enum class LevelKind { CollectCoins, CollectItems, Kill, Race, ReachPoint, Scores, ScoresTime, Tutorial };

// One quest level definition with its saved counter. Alive for the whole run; kinds reset their own
// progress when a quest starts. A bare Level (what reward figures need) never listens and shows nothing;
// every kind overrides the four operations below.
class Level {
 public:
  Level() = default;
  Level(const Level&) = delete;
  Level& operator=(const Level&) = delete;
  virtual ~Level() = default;

  // Whether the level reports progress at all; only the tutorial does not.
  virtual bool RefreshGameInfo() const { return true; }
  // Resets the kind's counters, remembers the hub and subscribes to the hub event the kind counts.
  virtual void Listen(Game::GameState* state) {}
  // Removes exactly the handler Listen added; resets nothing.
  virtual void Unlisten() {}
  // The one-line progress text of the mission line.
  virtual std::string GetLevelInfo() const { return {}; }
  virtual std::string GetLoseMessage() const { return {}; }
  void LevelInfoChanged() {
    if (InfoChanged.HasSubscribers()) InfoChanged.Invoke();
  }

  engine::Event<> InfoChanged;

  LevelKind kind = LevelKind::CollectCoins;
  std::string description;  // localization key of the offer text
  int32_t startedTimes = 0;
  int32_t reward = 0;
  int32_t xpReward = 0;
  std::vector<std::string> levelTemplates;  // template names placed in the world while the quest runs

  // Goal fields by kind.
  int32_t needCoins = 0;  // CollectCoins
  std::string itemName;   // CollectItems
  int32_t needItems = 0;
  std::string itemLocalizationName;
  int32_t needKills = 0;  // Kill
  bool needToKillSpecialName = false;
  std::string specialName;
  std::string specialNameLocalizationName;
  std::string shortDescriptionLocalizationKey;  // Race, ReachPoint
  std::string loseMessage;                      // Race
  int32_t needScores = 0;                       // Scores, ScoresTime
  float time = 0;                               // ScoresTime: seconds of the countdown
};

// Makes the class of a level kind, with no goal set yet. The kinds live above the data (quests/), which
// hands its maker over at start-up, before any level content loads (RegisterLevelKinds).
using LevelMaker = std::unique_ptr<Level> (*)(LevelKind kind);
void SetLevelMaker(LevelMaker maker);

// Every quest level; a level's position here is its identity in the save file.
class LevelData {
 public:
  void LoadContent(const Data::ContentNode& content);

  Level& operator[](int index) { return *levels.at(static_cast<size_t>(index)); }
  int Count() const { return static_cast<int>(levels.size()); }

  std::vector<std::unique_ptr<Level>> levels;
};

}  // namespace Quorvane::Data::Levels
