// Saving and loading a full save: six characters and the shipped catalogues, through the save owner.
// Serialize/Parse measure the stream alone; Save/Load include the file (Save flushes it to disk).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "data/CharacterSkills.h"
#include "data/DataAssets.h"
#include "data/GameData.h"
#include "data/SaveData.h"
#include "data/SaveFormat.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Files.h"

namespace {

using namespace Quorvane;
using Skills::SkillData;

// Builds a game state to save, with the data folder pointed at a temporary directory for as long
// as the object lives. The engine is declared before the assets, so it exists when they load and
// is destroyed after them.
class FullSave {
 public:
  FullSave() {
    engine::Log::SetQuiet(true);
    folder_ = std::filesystem::temp_directory_path() / "quorvane-save-bench";
    std::filesystem::create_directories(folder_);
    // Set before anything can save, so that the benchmarks write here and not over the player's
    // own save.
    engine::DataFolder::SetPath(folder_);
    auto* go = engine::GameObject::Create("GameData");
    hub_ = go->AddComponent<Data::GameData>();
    assets_->Wire(*hub_);
    owner_ = go->AddComponent<Data::SaveData>();
    hub_->saveData = owner_;
    auto& chars = *assets_->skillData.characters;
    const char* names[] = {"Mate", "Kit", "Burr", "Fern", "Pip"};
    for (int i = 0; i < 5; ++i)
      chars.Add(std::make_unique<SkillData::CharacterSkills>(
          i % 3, names[i], 1, 2, 3, 4, 5 + i, 10 * i, i == 0 ? SkillData::CharType::Consort : SkillData::CharType::Baby,
          i % 2 ? SkillData::Gender::Female : SkillData::Gender::Male));
    for (auto& u : assets_->upgradeData.elements) u.currentUpgradeLevel = 3;
    for (auto& a : assets_->achievementData.achievements) a->achievementVal = 7;
    assets_->moneyData.SetMoney(123456);
  }
  ~FullSave() {
    engine::DataFolder::SetPath({});
    std::filesystem::remove_all(folder_);
  }

  Data::SaveData& Owner() { return *owner_; }

 private:
  std::filesystem::path folder_;
  engine::Engine engine_;
  std::unique_ptr<Data::DataAssets> assets_ = Data::DataAssets::Load();
  Data::GameData* hub_ = nullptr;
  Data::SaveData* owner_ = nullptr;
};

// Runs Save on each record before Write encodes them. It reaches the game data through static
// calls alone, so a caller needs a live FullSave even though none is passed in.
std::string Stream() {
  auto records = Data::SaveData::GetISavableData();
  for (auto& r : records) r->Save();
  return Data::SaveFormat::Write(records);
}

void SaveSerialize(benchmark::State& state) {
  FullSave save;
  for (auto _ : state) benchmark::DoNotOptimize(Stream());
  state.counters["bytes"] = static_cast<double>(Stream().size());
}
BENCHMARK(SaveSerialize)->Unit(benchmark::kMicrosecond);

void SaveParseAndApply(benchmark::State& state) {
  FullSave save;
  // Made once outside the loop, so the timing covers reading the records and applying them, not
  // writing them.
  const std::string bytes = Stream();
  for (auto _ : state) {
    auto records = Data::SaveFormat::Read(bytes, &Data::SaveData::MakeRecord);
    for (auto& r : records) r->Load();
  }
}
BENCHMARK(SaveParseAndApply)->Unit(benchmark::kMicrosecond);

void SaveToFile(benchmark::State& state) {
  FullSave save;
  for (auto _ : state) save.Owner().Save();
}
BENCHMARK(SaveToFile)->Unit(benchmark::kMicrosecond);

void LoadFromFile(benchmark::State& state) {
  FullSave save;
  // Puts the file in place that the loop then loads again and again.
  save.Owner().Save();
  for (auto _ : state) save.Owner().Load();
}
BENCHMARK(LoadFromFile)->Unit(benchmark::kMicrosecond);

// The codec alone, on the stream in QUORVANE_SAVE_GRAPH when set (scripts/codec_bench.sh hands it the
// interop fixture's save, the graph that .NET's BinaryFormatter is timed on beside it), else on the full
// save above: writing the records into a stream, and reading a stream back into records.
std::string CodecStream() {
  // A variable that is set but empty still counts as set and takes this branch. The file is read
  // in binary mode, since SaveCodecWrite compares the stream byte for byte.
  if (const char* path = std::getenv("QUORVANE_SAVE_GRAPH")) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  return Stream();
}

// Times Write on records that came from Read, without calling Save on them in between, so no game
// state is gathered within the loop.
void SaveCodecWrite(benchmark::State& state) {
  FullSave save;
  const std::string bytes = CodecStream();
  const auto records = Data::SaveFormat::Read(bytes, &Data::SaveData::MakeRecord);
  // Checks the round trip before timing: records that do not encode to the very bytes they were
  // read from end the benchmark with an error instead of a figure.
  if (Data::SaveFormat::Write(records) != bytes) return state.SkipWithError("the codec does not write back the stream");
  for (auto _ : state) benchmark::DoNotOptimize(Data::SaveFormat::Write(records));
  state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(SaveCodecWrite)->Unit(benchmark::kMicrosecond);

// Unlike SaveParseAndApply, this never calls Load on the records, so the difference between the
// two on the same stream is roughly the cost of applying them. The records' destruction is part of
// the timing.
void SaveCodecRead(benchmark::State& state) {
  FullSave save;
  const std::string bytes = CodecStream();
  for (auto _ : state) benchmark::DoNotOptimize(Data::SaveFormat::Read(bytes, &Data::SaveData::MakeRecord));
  state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(SaveCodecRead)->Unit(benchmark::kMicrosecond);

}  // namespace
