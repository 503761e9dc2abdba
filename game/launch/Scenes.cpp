#include "game/launch/Scenes.h"

#include "data/GameDataSpawner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/GameTimeController.h"

namespace Quorvane::Launch {

void RegisterScenes() {
  engine::SceneManager::ClearRegistry();
  engine::SceneManager::Register("startup", [](engine::Scene&) {
    Data::EnsureGameData();
    engine::GameObject::Create("GameTime")->AddComponent<Game::GameTimeController>();
  });
}

}  // namespace Quorvane::Launch
