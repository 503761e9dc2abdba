#include "game/launch/Scenes.h"

#include "data/GameDataSpawner.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavigationSystem.h"
#include "game/scenes/GameScene.h"
#include "game/testworld/TestWorld.h"
#include "game/visuals/WorldDressing.h"
#include "menu/scenes/MenuScene.h"
#include "progression/scenes/ProgressionScenes.h"
#include "publisher/scenes/StartupScene.h"

namespace Quorvane::Launch {
namespace {

// Every scene can be the first one (--scene), so each makes sure the data hub lives before it builds.
engine::SceneStep WithData(void (*build)(engine::Scene&)) {
  return [build](engine::Scene& scene) {
    Data::EnsureGameData();
    build(scene);
  };
}

// The navigation mesh is baked (or read from its cache) as the world finishes loading, behind the loading
// screen, instead of at the first animal's spawn a couple of seconds into play.
void PrepareNavigation(engine::Scene&) { engine::NavigationSystem::Current(); }

// A world scene: built, then dressed with its art as a second step (an asynchronous load shows both).
std::vector<engine::SceneStep> World(void (*build)(engine::Scene&)) {
  return {WithData(build), Game::DressWorld, PrepareNavigation};
}

}  // namespace

void RegisterScenes() {
  engine::SceneManager::ClearRegistry();
  engine::SceneManager::Register("startup", WithData(BuildStartupScene));
  engine::SceneManager::Register("menu", WithData(Menu::Scenes::BuildMenuScene));
  engine::SceneManager::Register("game", World(Game::BuildGameScene));
  engine::SceneManager::Register("home", WithData(Progression::BuildHomeScene));
  // Not part of the game's own flow: a small world to try the animal in (--scene testworld).
  engine::SceneManager::Register("testworld", World(Game::BuildTestWorld));
}

}  // namespace Quorvane::Launch
