// Loading a save that holds far more family members than a game can make (one mate and four babies):
// the load keeps the player, one mate and four babies in one pass over the saved list, so its time grows
// linearly with the file. The benchmark loads 10,000 and 100,000 members in the same run and fails when
// ten times the members cost more than forty times the time (linear is ten, quadratic a hundred;
// memory caches put a real run near twenty) or when
// 100,000 members take a second or more.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "data/CharacterSkills.h"
#include "data/DataAssets.h"
#include "data/GameData.h"
#include "data/SaveData.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"

namespace {

using namespace Quorvane;
using Skills::SkillData;

class CrowdedSave {
 public:
  CrowdedSave() {
    engine::Log::SetQuiet(true);
    folder_ = std::filesystem::temp_directory_path() / "quorvane-family-load-bench";
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    engine::DataFolder::SetPath(folder_);
    auto* go = engine::GameObject::Create("GameData");
    hub_ = go->AddComponent<Data::GameData>();
    assets_->Wire(*hub_);
    owner_ = go->AddComponent<Data::SaveData>();
    hub_->saveData = owner_;
  }
  ~CrowdedSave() {
    engine::DataFolder::SetPath({});
    std::filesystem::remove_all(folder_);
  }

  // Writes a save with the player and `members` family records to its own file.
  std::string Write(int members) {
    auto list = std::make_unique<SkillData::CharacterList>();
    list->items().push_back(std::make_unique<SkillData::CharacterSkills>(
        0, "Player", 0, 0, 0, 0, 5, 0, SkillData::CharType::Player, SkillData::Gender::Male));
    for (int i = 0; i < members; ++i)
      list->items().push_back(std::make_unique<SkillData::CharacterSkills>(
          "m" + std::to_string(i), SkillData::CharType::Baby, SkillData::Gender::Female));
    assets_->skillData.characters = std::move(list);
    owner_->Save();
    const std::string file = (folder_ / ("members-" + std::to_string(members))).string();
    std::filesystem::copy_file(Data::SaveData::FullPath(), file, std::filesystem::copy_options::overwrite_existing);
    return file;
  }

  // Seconds to load that file as the game's save.
  double Load(const std::string& file) {
    std::filesystem::copy_file(file, Data::SaveData::FullPath(), std::filesystem::copy_options::overwrite_existing);
    const auto start = std::chrono::steady_clock::now();
    owner_->Load();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    return took.count();
  }

  size_t Loaded() const { return assets_->skillData.characters->Count(); }

 private:
  std::filesystem::path folder_;
  engine::Engine engine_;
  std::unique_ptr<Data::DataAssets> assets_ = Data::DataAssets::Load();
  Data::GameData* hub_ = nullptr;
  Data::SaveData* owner_ = nullptr;
};

void FamilyLoadGrowsLinearly(benchmark::State& state) {
  CrowdedSave save;
  const std::string tenThousand = save.Write(10000), hundredThousand = save.Write(100000);
  double small = 1e9, large = 1e9;  // the best of the iterations, as noise only ever adds
  for (auto _ : state) {
    small = std::min(small, save.Load(tenThousand));
    large = std::min(large, save.Load(hundredThousand));
  }
  state.counters["10k_ms"] = small * 1e3;
  state.counters["100k_ms"] = large * 1e3;
  state.counters["ratio"] = large / small;
  if (save.Loaded() != 5) state.SkipWithError("the load did not keep the player and four babies");
  if (large >= 1.0) state.SkipWithError("100,000 family members took a second or more to load");
  if (large > 40 * small) state.SkipWithError("ten times the members cost more than forty times the time");
}
BENCHMARK(FamilyLoadGrowsLinearly)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
