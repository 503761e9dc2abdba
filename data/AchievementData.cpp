/*
 * Turns the achievement content into live objects and switches their listening on and off.
 * LoadContent maps an entry's kind text to an enum value, has the registered maker create the
 * object, then fills in its fields, so SetAchievementMaker has to run first. StartListen and
 * StopListen later walk that same list.
 */
#include "data/AchievementData.h"

#include <map>
#include <stdexcept>

#include "data/ContentFile.h"

namespace Quorvane::Data::Achievement {
namespace {

const std::map<std::string, AchievementKind, std::less<>> kKinds = {
    {"BabyGrowsUp", AchievementKind::BabyGrowsUp},
    {"BabyMake", AchievementKind::BabyMake},
    {"FoodCount", AchievementKind::FoodCount},
    {"GoldCount", AchievementKind::GoldCount},
    {"HatBought", AchievementKind::HatBought},
    {"HomeImprovement", AchievementKind::HomeImprovement},
    {"Killed", AchievementKind::Killed},
    {"PlayerDeath", AchievementKind::PlayerDeath},
    {"PlayerGetLevel", AchievementKind::PlayerGetLevel},
    {"SkinBought", AchievementKind::SkinBought}};

// Null until a maker is registered, which LoadContent checks. A function-local static is ready at
// first call, even during static initialisation.
AchievementMaker& Maker() {
  static AchievementMaker maker = nullptr;
  return maker;
}

}  // namespace

void SetAchievementMaker(AchievementMaker maker) { Maker() = maker; }

void AchievementData::LoadContent(const Data::ContentNode& content) {
  achievementTutorialFinished = content.Bool("achievementTutorialFinished");
  if (!Maker()) throw std::logic_error("no maker of achievement kinds: call RegisterAchievementKinds() at start-up");
  // Emptied first, so loading again replaces the list instead of appending to it.
  achievements.clear();
  for (const auto& n : content.Array("achievements")) {
    const std::string kind = n.String("kind");
    auto it = kKinds.find(kind);
    if (it == kKinds.end())
      throw Data::ContentError(n.File() + ": key '" + n.Path() + ".kind' names no achievement kind: " + kind);
    auto a = Maker()(it->second);
    a->sprite = n.String("sprite");
    a->achievementName = n.String("achievementName");
    a->description = n.String("description");
    a->reward = n.Int("reward");
    a->needAchievementVal = n.Int("needAchievementVal");
    a->LoadKindFields(n);
    achievements.push_back(std::move(a));
  }
}

void AchievementData::StartListen(Game::GameState* state) {
  // An achievement at 5 of 5 stays silent even while its reward is unclaimed.
  for (auto& a : achievements)
    if (!a->acquired && a->achievementVal < a->needAchievementVal) a->Listen(state);
}

void AchievementData::StopListen() {
  for (auto& a : achievements) a->Unlisten();
}

void Achievement::CheckCompleted() {
  // With a target of 10, a step from 9 to 12 announces; at 13 the flag blocks a second
  // announcement.
  if (achievementVal >= needAchievementVal && !completed) {
    AchievementAchieved();
    completed = true;
  }
}

}  // namespace Quorvane::Data::Achievement
