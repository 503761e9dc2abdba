#pragma once

namespace engine {
class Scene;
}

namespace Quorvane::Data::Levels {

class QuestController;

// Adds the quest flow to the game scene being built: the givers from content/quests/givers.json, the
// arrow over the player, the mission line, the offer and lose windows, the quest owner wired to the hub
// and the win screen, and the levels' templates.
QuestController* SetUpQuests(engine::Scene& scene);

}  // namespace Quorvane::Data::Levels
