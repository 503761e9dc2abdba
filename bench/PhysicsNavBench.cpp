// One physics step plus one navigation update in a field with 100 walking animals: each has a navigation
// agent, a kinematic body with a capsule and a trigger sphere (its reach), and wanders to a new point when
// it arrives. The field holds a terrain, rocks and a few trigger volumes, roughly what a game scene has.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainCollider.h"

namespace {

using namespace engine;

constexpr float kFieldSize = 120;

HeightField RollingField() {
  HeightField field = HeightField::Flat(kFieldSize, kFieldSize, 61);
  for (int z = 0; z < field.samplesZ; ++z)
    for (int x = 0; x < field.samplesX; ++x)
      field.heights[static_cast<size_t>(z) * field.samplesX + x] = 0.8f * std::sin(x * 0.3f) * std::cos(z * 0.25f);
  return field;
}

class Herd {
 public:
  // With separateReach the reach triggers sit on a layer that the collision matrix keeps off the ground,
  // as a scene would set it up: they then only meet other bodies, not terrain triangles.
  explicit Herd(int animals, bool separateReach = false) : separateReach_(separateReach) {
    Log::SetQuiet(true);
    if (separateReach_) PhysicsSystem::Current()->world().IgnoreLayerCollision(0, kReachLayer);
    NavigationSystem::Current()->SetCacheFolder({});
    GameObject::Create("ground")->AddComponent<TerrainCollider>()->SetHeightField(RollingField());
    for (int i = 0; i < 12; ++i) {
      GameObject* rock = GameObject::Create("rock");
      rock->transform()->SetPosition({10 + (i % 4) * 30.f, 1, 15 + (i / 4) * 35.f});
      rock->AddComponent<BoxCollider>()->SetSize({3, 2, 3});
    }
    for (int i = 0; i < 10; ++i) {
      GameObject* food = GameObject::Create("food");
      food->transform()->SetPosition({5 + i * 11.f, 0.5f, 60});
      auto* volume = food->AddComponent<SphereCollider>();
      volume->SetIsTrigger(true);
      volume->SetRadius(1.5f);
    }
    NavigationSystem::Current()->BakeLoadedScenes();
    for (int i = 0; i < animals; ++i) AddAnimal();
  }

  void Frame() {
    Physics();
    Navigation();
  }
  void Physics() { PhysicsSystem::Current()->FixedStep(Time::kFixedDeltaTime); }
  void Navigation() {
    NavigationSystem::Current()->AfterUpdate(1.f / 60);
    for (NavMeshAgent* agent : agents_)
      if (!agent->pathPending() && agent->remainingDistance() < 1) agent->SetDestination(RandomPoint());
  }

 private:
  static Vector3 RandomPoint() { return {Random::Range(2.f, kFieldSize - 2), 0, Random::Range(2.f, kFieldSize - 2)}; }

  void AddAnimal() {
    GameObject* animal = GameObject::Create("animal");
    animal->transform()->SetPosition(RandomPoint());
    auto* agent = animal->AddComponent<NavMeshAgent>();
    agent->SetSpeed(4);
    agent->SetDestination(RandomPoint());
    animal->AddComponent<Rigidbody>()->SetIsKinematic(true);
    animal->AddComponent<CapsuleCollider>()->SetCenter({0, 0.6f, 0});
    GameObject* reach = GameObject::Create("reach", animal->transform());
    if (separateReach_) reach->SetLayer(kReachLayer);
    auto* sphere = reach->AddComponent<SphereCollider>();
    sphere->SetIsTrigger(true);
    sphere->SetRadius(1);
    agents_.push_back(agent);
  }

  static constexpr int kReachLayer = 9;
  Engine engine_;
  bool separateReach_;
  std::vector<NavMeshAgent*> agents_;
};

void BM_PhysicsStepAndNavUpdate(benchmark::State& state) {
  Herd herd(static_cast<int>(state.range(0)));
  for (int i = 0; i < 120; ++i) herd.Frame();  // let paths settle and the herd spread out
  for (auto _ : state) herd.Frame();
  state.SetLabel(std::to_string(state.range(0)) + " agents");
}
BENCHMARK(BM_PhysicsStepAndNavUpdate)->Arg(100)->Arg(50)->Unit(benchmark::kMicrosecond);

void BM_PhysicsStepAndNavUpdateReachOffGround(benchmark::State& state) {
  Herd herd(100, true);
  for (int i = 0; i < 120; ++i) herd.Frame();
  for (auto _ : state) herd.Frame();
}
BENCHMARK(BM_PhysicsStepAndNavUpdateReachOffGround)->Unit(benchmark::kMicrosecond);

// The two halves on their own, to see where the time goes.
void BM_PhysicsStepOnly(benchmark::State& state) {
  Herd herd(100);
  for (int i = 0; i < 120; ++i) herd.Frame();
  for (auto _ : state) herd.Physics();
}
BENCHMARK(BM_PhysicsStepOnly)->Unit(benchmark::kMicrosecond);

void BM_NavUpdateOnly(benchmark::State& state) {
  Herd herd(100);
  for (int i = 0; i < 120; ++i) herd.Frame();
  for (auto _ : state) herd.Navigation();
}
BENCHMARK(BM_NavUpdateOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
