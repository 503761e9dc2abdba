#pragma once
#include "world/AnimalBotPeasful.h"
#include "world/QuestBot.h"

namespace Quorvane::Game {

// A peaceful animal placed by a quest (see QuestBot).
class AnimalBotPeasfulQuest : public QuestBot<AnimalBotPeasful> {};

}  // namespace Quorvane::Game
