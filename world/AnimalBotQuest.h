#pragma once
#include "world/AnimalBot.h"
#include "world/QuestBot.h"

namespace Quorvane::Game {

// An aggressive animal placed by a quest (see QuestBot).
class AnimalBotQuest : public QuestBot<AnimalBot> {};

}  // namespace Quorvane::Game
