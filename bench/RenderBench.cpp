// Headless cost of the render model per frame: visibility of many renderers against a few cameras (what
// every frame pays before drawing), and particle simulation.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"

using namespace engine;

namespace {

void BM_RenderVisibility(benchmark::State& state) {
  Log::SetQuiet(true);
  Engine engine;
  auto mesh = std::make_shared<Mesh>("cube");
  // Two opposite corners are enough to span a unit cube; the mesh gets no triangles, as nothing is
  // drawn here.
  mesh->SetVertices({{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}});
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    GameObject* o = GameObject::Create("prop");
    // Lays the props out in rows of 40, 5 apart, with x from -100 to 95. Prop 85 is the sixth in
    // the third row, at x -75 and z 10.
    o->transform()->SetPosition({static_cast<float>(i % 40) * 5 - 100, 0, static_cast<float>(i / 40) * 5});
    o->AddComponent<MeshRenderer>()->SetSharedMesh(mesh);
  }
  for (int c = 0; c < 2; ++c) {
    GameObject* cam = GameObject::Create("Camera");
    cam->transform()->SetPosition({0, 10, -20});
    // Both cameras share one spot and pitch but face 90 degrees apart, so they see different parts
    // of the grid.
    cam->transform()->SetEulerAngles({20, c * 90.f, 0});
    cam->AddComponent<Camera>();
  }
  RenderSystem& rs = RenderSystem::Get();
  for (auto _ : state) rs.UpdateVisibility();
  // Counts renderers, not pairs of renderer and camera.
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_RenderVisibility)->Arg(500)->Arg(2000);

void BM_ParticleSimulation(benchmark::State& state) {
  Log::SetQuiet(true);
  Engine engine;
  auto* ps = GameObject::Create("fx")->AddComponent<ParticleSystem>();
  ps->rateOverTime = 500;
  ps->startLifetime = 2;
  ps->maxParticles = 2000;
  // 120 steps of 1/60 s make 2 s, one full lifetime. At 500 a second that settles near 1000
  // particles, below the cap of 2000.
  for (int i = 0; i < 120; ++i) ps->Simulate(1.f / 60.f);  // warm up to a steady count
  for (auto _ : state) ps->Simulate(1.f / 60.f);
  state.counters["particles"] = ps->particleCount();
}
BENCHMARK(BM_ParticleSimulation);

}  // namespace
