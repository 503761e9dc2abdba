// The game scene's frame headless (player, hub, HUD, food, items, props and their spawners) with a given
// number of wild animals walking about: the whole engine frame (physics, routines, every Update, navigation,
// animation and the animals' poses), as the headless face steps it at 60 Hz.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Localization.h"
#include "engine/platform/ObjectPool.h"
#include "engine/platform/Preferences.h"
#include "game/scenes/GameScene.h"
#include "world/AnimalBotBase.h"
#include "world/BotController.h"
#include "world/ItemController.h"

namespace {

using namespace engine;
using Quorvane::Game::AnimalBotBase;
using Quorvane::Game::BotController;

class GameWorld {
 public:
  explicit GameWorld(int animals) {
    Log::SetQuiet(true);
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    DataFolder::SetPath(folder_);
    Preferences::ResetShared();
    Localization::Shared().Load(Localization::DefaultFolder(), "en");
    SceneManager::ClearRegistry();
    SceneManager::Register("game", Quorvane::Game::BuildGameScene);
    SceneManager::LoadScene("game");
    engine_.StepFrames(2);
    AddAnimals(animals);
    engine_.StepSeconds(12);  // food and items fill up, the herd spreads out
  }
  ~GameWorld() {
    SceneManager::ClearRegistry();
    DataFolder::SetPath({});
    Preferences::ResetShared();
    std::filesystem::remove_all(folder_);
  }

  void Frame() { engine_.Step(1.f / 60.f); }
  size_t LiveAnimals() const { return GameObject::FindObjectsOfType<AnimalBotBase>().size(); }

 private:
  // The animal spawner keeps exactly this many: placed at once on its ring instead of one per period.
  void AddAnimals(int count) {
    BotController* spawner = nullptr;
    for (BotController* s : GameObject::FindObjectsOfType<BotController>())
      if (s->gameObject()->name() == "Spawner Animals") spawner = s;
    if (!spawner) return;
    spawner->maxObjectCount = count;
    ObjectPool* pool = ObjectPool::Instance();
    for (int placed = 0, tries = 0; placed < count && tries < count * 20; ++tries) {
      auto at = spawner->FindPositionForSpawn("");
      if (!at) continue;
      const std::string& name = spawner->botNames[static_cast<size_t>(placed) % spawner->botNames.size()];
      GameObject* animal = pool->Acquire(name, *at, math::Identity());
      auto* bot = animal->GetComponent<Quorvane::Game::Bot>();
      spawner->spawnedObjects.emplace_back(bot);
      if (auto* agent = animal->GetComponent<NavMeshAgent>()) agent->Warp(*at);
      bot->spawner = spawner;
      ++placed;
    }
  }

  std::filesystem::path folder_ =
      std::filesystem::temp_directory_path() / ("quorvane-world-bench-" + std::to_string(::getpid()));
  Engine engine_;
};

void BM_GameSceneFrame(benchmark::State& state) {
  GameWorld world(static_cast<int>(state.range(0)));
  for (auto _ : state) world.Frame();
  state.counters["animals"] = static_cast<double>(world.LiveAnimals());
}
BENCHMARK(BM_GameSceneFrame)->Arg(10)->Arg(40)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
