/*
 * Replaces the base corpse routine, so the kCorpseTime wait never runs.
 */
#include "world/AnimalBotCowardQuest.h"

#include "world/QuestBotDistance.h"

namespace Quorvane::Game {

engine::Routine AnimalBotCowardQuest::Death() { return QuestBotDistance::VanishNextFrame(gameObject()); }

}  // namespace Quorvane::Game
