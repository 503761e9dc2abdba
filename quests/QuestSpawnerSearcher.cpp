/*
 * Swaps the spawner of the bot on its own object for the scene's bot controller while enabled, and
 * puts the former one back on disable.
 */
#include "quests/QuestSpawnerSearcher.h"

#include "engine/core/GameObject.h"
#include "world/Bot.h"
#include "world/BotController.h"

namespace Quorvane::Data::Levels {

void QuestSpawnerSearcher::OnEnable() {
  auto* bot = GetComponent<Game::Bot>();
  if (!bot) return;
  previous_ = bot->spawner;
  bot->spawner = engine::GameObject::FindObjectOfType<Game::BotController>();
  changed_ = true;
}

void QuestSpawnerSearcher::OnDisable() {
  // Without a swap there is nothing to put back.
  if (!changed_) return;
  changed_ = false;
  if (auto* bot = GetComponent<Game::Bot>()) bot->spawner = previous_;
}

}  // namespace Quorvane::Data::Levels
