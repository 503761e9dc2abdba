// Saves the game over and over, for the crash-safety test that kills it at random moments.
//   quorvane_save_stress DATA_DIR [COUNT]
// Starts as the game does (the save owner reads DATA_DIR/kestrow.dat as it wakes), continues from the
// save number found there, then for each next number puts the game in that save's state (see
// tests/savecrash/SaveGeneration.h), saves through the game's own save path, and only then prints the
// number on a line of standard output. COUNT saves (default 1000000), then exits 0. A save the game
// reports as failed, or a start from a damaged save, exits 1.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "data/DataAssets.h"
#include "data/GameData.h"
#include "data/SaveData.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Files.h"
#include "game/launch/ContentKinds.h"
#include "tests/savecrash/SaveGeneration.h"

namespace {

using namespace Quorvane;

// The save number written last, or 0 when there is no save yet.
int32_t StartingGeneration(const Data::DataAssets& assets) {
  if (!engine::Files::Exists(Data::SaveData::FullPath())) return 0;
  std::string why;
  const int32_t generation = SaveCrash::GenerationOf(assets, why);
  if (generation < 0) {
    std::fprintf(stderr, "the save found at start is damaged: %s\n", why.c_str());
    std::exit(1);
  }
  return generation;
}

bool Report(int32_t generation) {
  const std::string line = std::to_string(generation) + "\n";
  return ::write(STDOUT_FILENO, line.data(), line.size()) == static_cast<ssize_t>(line.size());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: quorvane_save_stress DATA_DIR [COUNT]\n");
    return 2;
  }
  const long count = argc == 3 ? std::strtol(argv[2], nullptr, 10) : 1000000;
  engine::Log::SetQuiet(true);
  engine::DataFolder::SetPath(argv[1]);

  Launch::RegisterContentKinds();
  engine::Engine running;
  auto assets = Data::DataAssets::Load();
  auto* hub = engine::GameObject::Create("GameData")->AddComponent<Data::GameData>();
  assets->Wire(*hub);
  engine::Log::Capture log;
  hub->saveData = engine::GameObject::Create("SaveData")->AddComponent<Data::SaveData>();

  int32_t generation = StartingGeneration(*assets);
  for (long i = 0; i < count; ++i) {
    SaveCrash::ApplyGeneration(*assets, ++generation);
    log.Clear();
    hub->saveData->Save();
    if (log.Contains("Could not")) {
      for (const auto& line : log.Lines()) std::fprintf(stderr, "%s\n", line.c_str());
      return 1;
    }
    if (!Report(generation)) return 0;  // nobody is listening any more
  }
  return 0;
}
