#include "data/GameDataSpawner.h"

#include <memory>

#include "data/SaveData.h"
#include "engine/core/GameObject.h"

namespace Quorvane::Data {

DataAssets& RunAssets() {
  static std::unique_ptr<DataAssets> assets = DataAssets::Load();
  return *assets;
}

GameData* EnsureGameData() {
  if (GameData* live = GameData::Instance()) return live;
  engine::GameObject* go = engine::GameObject::Create("GameData", false);
  auto* hub = go->AddComponent<GameData>();
  RunAssets().Wire(*hub);
  hub->saveData = go->AddComponent<SaveData>();
  // Into the scene that outlives scene changes at once, so it wakes (and the save loads) now, even while a
  // scene is being built whose objects sleep until it activates: builders may read the loaded data.
  engine::DontDestroyOnLoad(go);
  // The hub wakes first: the save owner's records read the assets through it.
  go->SetActive(true);
  return hub;
}

}  // namespace Quorvane::Data
