/*
 * Builds the list of quest levels from content. For each entry the kind's name is looked up, the
 * registered maker creates an object of that kind, and the common fields and then the kind's own
 * goal fields are filled in. SetLevelMaker has to run before the first LoadContent. An unknown
 * kind name stops the load with a ContentError.
 */
#include "data/LevelData.h"

#include <map>
#include <stdexcept>

#include "data/ContentFile.h"

namespace Quorvane::Data::Levels {
namespace {

const std::map<std::string, LevelKind, std::less<>> kKinds = {{"CollectCoins", LevelKind::CollectCoins},
                                                              {"CollectItems", LevelKind::CollectItems},
                                                              {"Kill", LevelKind::Kill},
                                                              {"Race", LevelKind::Race},
                                                              {"ReachPoint", LevelKind::ReachPoint},
                                                              {"Scores", LevelKind::Scores},
                                                              {"ScoresTime", LevelKind::ScoresTime},
                                                              {"Tutorial", LevelKind::Tutorial}};

// Picks the fields by l.kind, so the kind must be set before this is called.
void LoadGoal(const Data::ContentNode& n, Level& l) {
  switch (l.kind) {
    case LevelKind::CollectCoins:
      l.needCoins = n.Int("needCoins");
      break;
    case LevelKind::CollectItems:
      l.itemName = n.String("itemName");
      l.needItems = n.Int("needItems");
      l.itemLocalizationName = n.String("itemLocalizationName");
      break;
    case LevelKind::Kill:
      l.needKills = n.Int("needKills");
      l.needToKillSpecialName = n.Bool("needToKillSpecialName");
      l.specialName = n.OptionalString("specialName");
      l.specialNameLocalizationName = n.String("specialNameLocalizationName");
      break;
    case LevelKind::Race:
      l.shortDescriptionLocalizationKey = n.String("shortDescriptionLocalizationKey");
      l.loseMessage = n.String("loseMessage");
      break;
    case LevelKind::ReachPoint:
      l.shortDescriptionLocalizationKey = n.String("shortDescriptionLocalizationKey");
      break;
    // Reads its countdown, then shares the needScores read of Scores, so the order of these two
    // cases matters.
    case LevelKind::ScoresTime:
      l.time = n.Float("time");
      [[fallthrough]];
    case LevelKind::Scores:
      l.needScores = n.Int("needScores");
      break;
    case LevelKind::Tutorial:
      break;
  }
}

// A function-local static is initialized on first use, so a maker can be set even while other
// files' globals are still being constructed.
LevelMaker& Maker() {
  static LevelMaker maker = nullptr;
  return maker;
}

}  // namespace

void SetLevelMaker(LevelMaker maker) { Maker() = maker; }

void LevelData::LoadContent(const Data::ContentNode& content) {
  // Checked before the list is cleared, so a call without a maker leaves the levels as they were.
  if (!Maker()) throw std::logic_error("no maker of level kinds: call RegisterLevelKinds() at start-up");
  levels.clear();
  for (const auto& n : content.Array("levels")) {
    const std::string kind = n.String("kind");
    auto it = kKinds.find(kind);
    if (it == kKinds.end())
      throw Data::ContentError(n.File() + ": key '" + n.Path() + ".kind' names no level kind: " + kind);
    // The result is used at once, so a maker must return an object for each kind in kKinds.
    std::unique_ptr<Level> level = Maker()(it->second);
    level->kind = it->second;
    level->description = n.String("description");
    level->reward = n.Int("reward");
    level->xpReward = n.Int("xpReward");
    // The key may be left out; the level then has no templates.
    if (n.Has("levelTemplates"))
      for (const auto& t : n.Array("levelTemplates")) level->levelTemplates.push_back(t.String("template"));
    LoadGoal(n, *level);
    levels.push_back(std::move(level));
  }
}

}  // namespace Quorvane::Data::Levels
