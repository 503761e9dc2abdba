#include "game/launch/Scenes.h"

#include "data/GameDataSpawner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/GameTimeController.h"
#include "game/testworld/TestWorld.h"

namespace Quorvane::Launch {

void RegisterScenes() {
  engine::SceneManager::ClearRegistry();
  engine::SceneManager::Register("startup", [](engine::Scene&) {
    Data::EnsureGameData();
    engine::GameObject::Create("GameTime")->AddComponent<Game::GameTimeController>();
  });
  // Not part of the game's own flow: a small world to try the animal in (--scene testworld).
  engine::SceneManager::Register("testworld", [](engine::Scene& scene) {
    Data::EnsureGameData();
    Game::BuildTestWorld(scene);
  });
}

}  // namespace Quorvane::Launch
