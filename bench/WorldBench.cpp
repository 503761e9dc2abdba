// The game scene headless, as a returning player plays it: the player with a family of five (a mate and four
// children following), a given number of wild animals walking about, the food and item spawners full (ten
// of each), and a quest under way (the hares to hunt, with its companion). One benchmark measures the
// whole engine frame (physics, routines, every Update, navigation, animation and the poses) as the
// headless face steps it at 60 Hz; the other the scene's start-up, with the navigation mesh baked or read
// from its cache.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "data/CharacterSkills.h"
#include "data/CustomizationData.h"
#include "data/GameData.h"
#include "data/GameDataSpawner.h"
#include "data/SkillData.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Localization.h"
#include "engine/platform/ObjectPool.h"
#include "engine/platform/Preferences.h"
#include "family/SkillUpgrade.h"
#include "game/GameState.h"
#include "game/scenes/GameScene.h"
#include "quests/QuestController.h"
#include "world/AnimalBotBase.h"
#include "world/BotController.h"
#include "world/ItemController.h"

namespace {

using namespace engine;
using Quorvane::Game::AnimalBotBase;
using Quorvane::Game::BotController;
using Quorvane::Game::GameState;
using Quorvane::Skills::SkillData;

constexpr int kChildren = 4;  // with the mate, a family of five
constexpr int kFoodAndItemsEach = 10;
constexpr const char* kQuest = "questKillHares";

// A data folder of its own, removed at the end.
class BenchFolder {
 public:
  explicit BenchFolder(const char* name)
      : path_(std::filesystem::temp_directory_path() / (std::string(name) + "-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
    DataFolder::SetPath(path_);
  }
  ~BenchFolder() {
    DataFolder::SetPath({});
    std::filesystem::remove_all(path_);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// A returning player (first-launch window and tutorial done) with a mate and children in the save data,
// so the family spawner places their bodies beside the player when the scene starts.
void ReturningPlayerWithFamily(Scene&) {
  Quorvane::Data::GameData* hub = Quorvane::Data::EnsureGameData();
  hub->customiztionData->firstLaunch = false;
  hub->customiztionData->showTutorial = false;
  SkillData::CharacterList& characters = *hub->skillData->characters;
  characters.Add(
      std::make_unique<SkillData::CharacterSkills>("Mate", SkillData::CharType::Consort, SkillData::Gender::Female));
  for (int i = 0; i < kChildren; ++i)
    characters.Add(std::make_unique<SkillData::CharacterSkills>("Child " + std::to_string(i + 1),
                                                                SkillData::CharType::Baby, SkillData::Gender::Male));
}

void RegisterGameScene() {
  Preferences::ResetShared();
  Localization::Shared().Load(Localization::DefaultFolder(), "en");
  SceneManager::ClearRegistry();
  SceneManager::Register("game", std::vector<SceneStep>{ReturningPlayerWithFamily, Quorvane::Game::BuildGameScene});
}

class GameWorld {
 public:
  explicit GameWorld(int animals) {
    Log::SetQuiet(true);
    RegisterGameScene();
    SceneManager::LoadScene("game");
    engine_.StepFrames(2);
    Fill("Spawner Animals", animals);
    Fill("Spawner Food", kFoodAndItemsEach);
    FillItems(kFoodAndItemsEach);
    StartQuest();
    engine_.StepSeconds(5);  // the herd spreads out, the family gathers round the player
  }
  ~GameWorld() {
    // A quest companion still out at teardown outlives the player's attack volumes: end the quest first.
    if (GameState* hub = GameState::instance.Get(); hub && hub->questController) hub->questController->FinishQuest();
    SceneManager::ClearRegistry();
    Preferences::ResetShared();
  }

  void Frame() { engine_.Step(1.f / 60.f); }

  void Count(benchmark::State& state) const {
    state.counters["animals"] = static_cast<double>(GameObject::FindObjectsOfType<AnimalBotBase>().size());
    state.counters["family"] =
        static_cast<double>(GameObject::FindObjectsOfType<Quorvane::Skills::SkillUpgrade>().size());
    state.counters["food_items"] = static_cast<double>(SpawnedBy("Spawner Food") + Items());
    GameState* hub = GameState::instance.Get();
    state.counters["quest"] = hub && hub->questController && hub->questController->currentQuest ? 1 : 0;
    state.counters["time_scale"] = Time::timeScale();
  }

 private:
  static BotController* SpawnerNamed(const std::string& name) {
    for (BotController* s : GameObject::FindObjectsOfType<BotController>())
      if (s->gameObject()->name() == name) return s;
    return nullptr;
  }
  static size_t SpawnedBy(const std::string& name) {
    BotController* s = SpawnerNamed(name);
    return s ? s->spawnedObjects.size() : 0;
  }
  static size_t Items() {
    auto* items = GameObject::FindObjectOfType<Quorvane::Game::ItemController>();
    return items ? items->spawnedObjects.size() : 0;
  }

  // The spawner keeps exactly this many: placed at once on its ring instead of one per period.
  static void Fill(const std::string& spawnerName, int count) {
    BotController* spawner = SpawnerNamed(spawnerName);
    if (!spawner || spawner->botNames.empty()) return;
    spawner->maxObjectCount = count;
    ObjectPool* pool = ObjectPool::Instance();
    for (int tries = 0; static_cast<int>(spawner->spawnedObjects.size()) < count && tries < count * 20; ++tries) {
      auto at = spawner->FindPositionForSpawn("");
      if (!at) continue;
      const std::string& name = spawner->botNames[spawner->spawnedObjects.size() % spawner->botNames.size()];
      GameObject* body = pool->Acquire(name, *at, math::Identity());
      auto* bot = body->GetComponent<Quorvane::Game::Bot>();
      if (!bot) continue;
      spawner->spawnedObjects.emplace_back(bot);
      if (auto* agent = body->GetComponent<NavMeshAgent>()) agent->Warp(*at);
      bot->spawner = spawner;
    }
  }

  static void FillItems(int count) {
    auto* items = GameObject::FindObjectOfType<Quorvane::Game::ItemController>();
    if (!items || items->bots.empty()) return;
    items->maxCount = count;
    for (int tries = 0; static_cast<int>(items->spawnedObjects.size()) < count && tries < count * 20; ++tries)
      items->Spawn(items->bots[static_cast<size_t>(tries) % items->bots.size()]);
  }

  static void StartQuest() {
    GameState* hub = GameState::instance.Get();
    if (!hub || !hub->questController) return;
    Quorvane::Data::Levels::QuestController& quests = *hub->questController;
    for (Quorvane::Data::Levels::Level* level : quests.levels)
      if (level->description == kQuest) return quests.StartQuest(level);
  }

  BenchFolder folder_{"quorvane-world-bench"};
  Engine engine_;
};

void BM_GameSceneFrame(benchmark::State& state) {
  GameWorld world(static_cast<int>(state.range(0)));
  for (auto _ : state) world.Frame();
  world.Count(state);
}
BENCHMARK(BM_GameSceneFrame)->Arg(10)->Arg(40)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Loads the game scene in an engine of its own and plays its first frame (the load is done in one frame,
// the objects wake and start in the next); returns the milliseconds from the load call until then. The navigation
// system exists before the load, so it bakes (or reads its cache) as the scene finishes loading. The process's first
// load: the world's art (terrain and plant meshes, coats) is made then, once per run.
double firstLoadMs = -1;

double LoadGameScene(double& objects) {
  Engine engine;
  RegisterGameScene();
  NavigationSystem* navigation = NavigationSystem::Current();
  const auto start = std::chrono::steady_clock::now();
  SceneManager::LoadScene("game");
  engine.StepFrames(2);
  navigation->world();  // the bake, had nothing asked for it yet
  objects = static_cast<double>(SceneManager::GetActiveScene()->objects().size());
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  if (GameState* hub = GameState::instance.Get(); hub && hub->questController) hub->questController->FinishQuest();
  if (firstLoadMs < 0) firstLoadMs = ms;
  return ms;
}

// From the load call to the first frame played: the scene built (world, art, windows, spawners) and the
// navigation mesh baked (cold: no cache) or read from the cache in the data folder (warm). Engines are made
// and torn down outside the timing.
void BM_GameSceneStartUp(benchmark::State& state) {
  const bool warm = state.range(0) == 1;
  Log::SetQuiet(true);
  BenchFolder folder("quorvane-startup-bench");
  const std::filesystem::path cache = folder.path() / "navmesh";
  double objects = 0;
  if (warm) LoadGameScene(objects);  // writes the cache
  for (auto _ : state) {
    if (!warm) std::filesystem::remove_all(cache);
    state.SetIterationTime(LoadGameScene(objects) / 1000);
  }
  state.counters["objects"] = objects;
  state.counters["first_load_ms"] = firstLoadMs;
  SceneManager::ClearRegistry();
  Preferences::ResetShared();
  state.counters["cache_files"] = static_cast<double>(
      std::filesystem::exists(cache) ? std::distance(std::filesystem::directory_iterator(cache), {}) : 0);
}
BENCHMARK(BM_GameSceneStartUp)
    ->ArgName("warm_cache")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
