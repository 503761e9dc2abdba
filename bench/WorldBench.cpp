// The game scene headless, as a returning player plays it: the player with a family of five (a mate and four
// children following), a given number of wild animals walking about, the food and item spawners full (ten
// of each), and a quest under way (the hares to hunt, with its companion). One benchmark measures the
// whole engine frame (physics, routines, every Update, navigation, animation and the poses) as the
// headless face steps it at 60 Hz, split into its parts, beside its floor: bare Bullet and a bare Detour
// crowd with as many bodies and agents on the same terrain and mesh (bench/FrameFloor.h). The other
// measures the scene's start-up, with the navigation mesh baked or read from its cache.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "bench/FrameFloor.h"
#include "data/CharacterSkills.h"
#include "data/CustomizationData.h"
#include "data/GameData.h"
#include "data/GameDataSpawner.h"
#include "data/LevelData.h"
#include "data/SkillData.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Localization.h"
#include "engine/platform/ObjectPool.h"
#include "engine/platform/Preferences.h"
#include "family/SkillUpgrade.h"
#include "game/GameState.h"
#include "game/Player.h"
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
// The hunt goes on for the whole run: the wolf keeps hunting, and no win window stops the world.
constexpr int kHuntWithoutEnd = 1 << 30;
constexpr float kLifeForTheRun = 1e9f;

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
  explicit GameWorld(int animals) : animals_(animals) {
    Log::SetQuiet(true);
    RegisterGameScene();
    SceneManager::LoadScene("game");
    engine_.StepFrames(2);
    Fill("Spawner Animals", animals);
    Fill("Spawner Food", kFoodAndItemsEach);
    FillItems(kFoodAndItemsEach);
    StartQuest();
    HoldOut();
    engine_.StepSeconds(5);  // the herd spreads out, the family gathers round the player
    herd_ = SpawnerNamed("Spawner Animals");
    KeepHerdWhole();
  }
  ~GameWorld() {
    // A quest companion still out at teardown outlives the player's attack volumes: end the quest first.
    if (GameState* hub = GameState::instance.Get(); hub && hub->questController) hub->questController->FinishQuest();
    if (hunt_) hunt_->needKills = huntKills_;
    SceneManager::ClearRegistry();
    Preferences::ResetShared();
  }

  void Frame() { engine_.Step(1.f / 60.f); }
  Engine& engine() { return engine_; }

  // An animal that wandered past the spawner's return radius went back to the pool; the spawner would place
  // another within its period. Between measured frames the herd is made whole again at once.
  void KeepHerdWhole() {
    if (herd_ && static_cast<int>(herd_->spawnedObjects.size()) < animals_) Fill(*herd_, animals_);
  }

  // Empty when the frame just played was a frame of the running game as this benchmark claims; else what
  // was not so.
  std::string WhatIsWrong() const {
    if (Time::timeScale() != 1) return "the time scale is " + std::to_string(Time::timeScale());
    GameState* hub = GameState::instance.Get();
    if (!hub || !hub->questController || !hub->questController->currentQuest) return "no quest is under way";
    if (!herd_ || static_cast<int>(herd_->spawnedObjects.size()) != animals_)
      return std::to_string(herd_ ? herd_->spawnedObjects.size() : 0) + " animals of " + std::to_string(animals_);
    for (const auto& bot : herd_->spawnedObjects) {
      auto* animal = dynamic_cast<const AnimalBotBase*>(bot.Get());
      if (!animal || !animal->isActiveAndEnabled()) return "an animal is not in the world";
      if (animal->IsDead()) return "an animal has died";
    }
    return {};
  }

  // The floor's bodies and agents: each animal's own capsule and agent, where it stands, on the scene's
  // terrain and navigation mesh.
  bench::FloorScene Floor() const {
    bench::FloorScene floor;
    if (auto* ground = GameObject::FindObjectOfType<TerrainCollider>()) {
      floor.terrain = ground->heightField();
      floor.terrainOrigin = ground->transform()->TransformPoint(ground->center());
    }
    NavigationSystem* nav = NavigationSystem::Current();
    auto blob = NavMeshBuilder::Build(NavigationSystem::GatherSceneInput(nav->bakeLayers), nav->settings);
    if (!blob) throw std::runtime_error("the floor has no navigation mesh");
    floor.navMesh = std::move(*blob);
    for (const auto& bot : herd_->spawnedObjects) {
      const GameObject* animal = bot->gameObject();
      bench::FloorBody body;
      body.position = animal->transform()->position();
      if (auto* capsule = animal->GetComponent<CapsuleCollider>()) {
        body.capsuleRadius = capsule->radius();
        body.capsuleHeight = capsule->height();
        body.capsuleAxis = capsule->direction();
      }
      if (auto* agent = animal->GetComponent<NavMeshAgent>()) {
        body.agentRadius = agent->radius();
        body.agentHeight = agent->height();
        body.speed = agent->speed();
        body.acceleration = agent->acceleration();
        body.stoppingDistance = agent->stoppingDistance();
      }
      floor.bodies.push_back(body);
    }
    return floor;
  }

  void Count(benchmark::State& state) const {
    state.counters["animals"] = static_cast<double>(GameObject::FindObjectsOfType<AnimalBotBase>().size());
    // The herd's animals simulated in full at the end of the run (within sight of the player or a camera).
    int inSight = 0;
    for (const auto& bot : herd_->spawnedObjects)
      if (auto* agent = bot->GetComponent<NavMeshAgent>(); agent && agent->updateEvery() == 1) ++inSight;
    state.counters["in_sight"] = inSight;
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
    if (BotController* spawner = SpawnerNamed(spawnerName)) Fill(*spawner, count);
  }
  static void Fill(BotController& s, int count) {
    BotController* spawner = &s;
    if (spawner->botNames.empty()) return;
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

  // The wolves and bears bite the player, who does not fight back here: a player with the life to take every
  // bite of the run, so that no game-over window stops the world.
  static void HoldOut() {
    GameState* hub = GameState::instance.Get();
    if (!hub || !hub->player) return;
    hub->player->SetMaxHealth(kLifeForTheRun);
    hub->player->SetHealth(kLifeForTheRun);
  }

  void StartQuest() {
    GameState* hub = GameState::instance.Get();
    if (!hub || !hub->questController) return;
    Quorvane::Data::Levels::QuestController& quests = *hub->questController;
    for (Quorvane::Data::Levels::Level* level : quests.levels)
      if (level->description == kQuest) {
        hunt_ = level;
        huntKills_ = level->needKills;
        level->needKills = kHuntWithoutEnd;
        return quests.StartQuest(level);
      }
  }

  BenchFolder folder_{"quorvane-world-bench"};
  Engine engine_;
  int animals_;
  BotController* herd_ = nullptr;
  Quorvane::Data::Levels::Level* hunt_ = nullptr;
  int huntKills_ = 0;
};

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Seconds for `frames` frames of the floor.
double FloorSeconds(bench::FrameFloor& floor, int frames) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) floor.Frame();
  return Seconds(std::chrono::steady_clock::now() - start);
}

// The frame's parts as microseconds a frame: physics (with its trigger calls), navigation, the components'
// updates and routines (the bots, the family, the spawners), animation and poses (the animators and the
// LateUpdate pass that poses the bodies), and the rest (systems and work between the parts).
void CountSplit(benchmark::State& state, const FrameSplit& split, double frames) {
  const double physics = split.System<PhysicsSystem>(), navigation = split.System<NavigationSystem>();
  const double updates = split.fixedUpdates + split.updates + split.routines;
  const double animation = split.System<AnimationSystem>() + split.lateUpdates;
  auto us = [frames](double seconds) { return seconds * 1e6 / frames; };
  state.counters["physics_us"] = us(physics);
  state.counters["nav_us"] = us(navigation);
  state.counters["updates_us"] = us(updates);
  state.counters["anim_us"] = us(animation);
  state.counters["rest_us"] = us(split.total - physics - navigation - updates - animation);
}

// Every measured frame is checked after it is played (outside the timing): the game runs at time scale 1,
// the hunt is under way and every animal of the herd is in the world and alive (one that strayed past the
// return radius is replaced first). Otherwise the benchmark stops with an error.
// The floor for the same bodies and agents runs beside the game, a block of its frames after each block of
// the game's and as many frames in all: this machine's speed drifts within minutes, and a floor measured
// before or after the game would drift apart from it.
void BM_GameSceneFrame(benchmark::State& state) {
  constexpr int kBlock = 50;
  GameWorld world(static_cast<int>(state.range(0)));
  if (std::string wrong = world.WhatIsWrong(); !wrong.empty()) return state.SkipWithError(("before: " + wrong).c_str());
  bench::FrameFloor floor(world.Floor());
  for (int i = 0; i < 60; ++i) floor.Frame();  // the crowd finds its paths
  world.engine().MeasureFrameSplit(true);
  world.engine().ResetFrameSplit();
  int frames = 0, floorFrames = 0;
  double floorSeconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    world.Frame();
    state.SetIterationTime(Seconds(std::chrono::steady_clock::now() - start));
    ++frames;
    world.KeepHerdWhole();
    if (std::string wrong = world.WhatIsWrong(); !wrong.empty()) {
      state.SkipWithError(wrong.c_str());
      break;
    }
    if (frames % kBlock == 0) {  // outside the game's frames: the split counts none of it
      floorSeconds += FloorSeconds(floor, kBlock);
      floorFrames += kBlock;
    }
  }
  world.engine().MeasureFrameSplit(false);
  const FrameSplit split = world.engine().frameSplit();
  world.Count(state);
  if (frames == 0) return;
  CountSplit(state, split, frames);
  floorSeconds += FloorSeconds(floor, frames - floorFrames);
  const double frameUs = split.total * 1e6 / frames, floorUs = floorSeconds * 1e6 / frames;
  state.counters["floor_us"] = floorUs;
  state.counters["x_floor"] = frameUs / floorUs;
  if (floor.agentsOnMesh() != static_cast<int>(state.range(0)))
    state.SkipWithError("the floor lost agents off the mesh");
}
BENCHMARK(BM_GameSceneFrame)->Arg(10)->Arg(40)->Arg(100)->Arg(1000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The floor on its own, for the same bodies and agents as the game scene's frame above.
void BM_FrameFloor(benchmark::State& state) {
  bench::FloorScene scene;
  {
    GameWorld world(static_cast<int>(state.range(0)));
    scene = world.Floor();
  }
  bench::FrameFloor floor(scene);
  for (int i = 0; i < 60; ++i) floor.Frame();
  for (auto _ : state) floor.Frame();
  state.counters["bodies"] = floor.bodies();
  state.counters["agents"] = floor.agentsOnMesh();
}
BENCHMARK(BM_FrameFloor)->Arg(10)->Arg(40)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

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
