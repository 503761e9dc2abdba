// Start-up cost of the art made by code. "Cold" benchmarks build every piece from scratch, as the first
// start of the game does (the shared caches only help later calls); together they are the start-up total.
#include <benchmark/benchmark.h>

#include "content/art/AnimalRig.h"
#include "content/art/ArtLibrary.h"
#include "content/art/CoatTextures.h"
#include "content/art/SoundSynth.h"
#include "content/art/Terrain.h"
#include "content/art/Vegetation.h"
#include "engine/audio/AudioClip.h"

namespace {

using namespace Quorvane::Art;

constexpr float kWorldSize = 400;

void BM_ArtWorldHeights(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(GenerateWorldHeights(1, kWorldSize));
}
BENCHMARK(BM_ArtWorldHeights)->Unit(benchmark::kMillisecond);

void BM_ArtTerrainAndWaterMeshes(benchmark::State& state) {
  HeightField field = GenerateWorldHeights(1, kWorldSize);
  for (auto _ : state) {
    benchmark::DoNotOptimize(BuildTerrainMesh(field));
    benchmark::DoNotOptimize(BuildWaterMesh(field));
  }
}
BENCHMARK(BM_ArtTerrainAndWaterMeshes)->Unit(benchmark::kMillisecond);

void BM_ArtPropsAndScatter(benchmark::State& state) {
  HeightField field = GenerateWorldHeights(1, kWorldSize);
  for (auto _ : state) {
    PropLibrary props(1);
    benchmark::DoNotOptimize(ScatterProps(field, 1));
  }
}
BENCHMARK(BM_ArtPropsAndScatter)->Unit(benchmark::kMillisecond);

void BM_ArtAnimalMeshesCold(benchmark::State& state) {
  for (auto _ : state)
    for (int s = 0; s < kSpeciesCount; ++s) benchmark::DoNotOptimize(BuildAnimalMesh(static_cast<Species>(s)));
}
BENCHMARK(BM_ArtAnimalMeshesCold)->Unit(benchmark::kMillisecond);

void BM_ArtCoatsCold(benchmark::State& state) {
  for (auto _ : state) {
    for (int i = 0; i < PlayerCoatCount(); ++i) benchmark::DoNotOptimize(BuildCoatTexture(PlayerCoatStyle(i), 1));
    for (int s = 0; s < kSpeciesCount; ++s)
      benchmark::DoNotOptimize(BuildCoatTexture(ShapeOf(static_cast<Species>(s)).coat, 1));
  }
}
BENCHMARK(BM_ArtCoatsCold)->Unit(benchmark::kMillisecond);

void BM_ArtSoundsAndMusic(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(SynthesizeAllSounds(1));
}
BENCHMARK(BM_ArtSoundsAndMusic)->Unit(benchmark::kMillisecond);

// Everything as the game makes it at start-up (after the first run the animal and coat caches are warm,
// so this is a little below the cold total).
void BM_ArtGenerateAll(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(GenerateArt(1, kWorldSize));
  engine::AudioClipLibrary::Clear();
}
BENCHMARK(BM_ArtGenerateAll)->Unit(benchmark::kMillisecond);

}  // namespace
