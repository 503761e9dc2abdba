#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/CharacterSkills.h"
#include "data/DataAssets.h"
#include "data/GameData.h"
#include "data/SaveData.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Preferences.h"
#include "tests/engine/platform/TempFolder.h"

namespace Quorvane::Data::test {

// A running engine with the shipped data assets behind a live GameData, and a data folder of its own.
class SaveWorld : public ::testing::Test {
 protected:
  SaveWorld() {
    engine::DataFolder::SetPath(folder.Path());
    engine::Preferences::ResetShared();
    hubObject = engine::GameObject::Create("GameData");
    hub = hubObject->AddComponent<GameData>();
    assets->Wire(*hub);
  }
  ~SaveWorld() override {
    engine::DataFolder::SetPath({});
    engine::Preferences::ResetShared();
  }

  // A save owner as the scene creates it: it reads the file as it wakes.
  SaveData* CreateSaveOwner() {
    auto* owner = engine::GameObject::Create("SaveData")->AddComponent<SaveData>();
    hub->saveData = owner;
    return owner;
  }

  std::string SavePath() const { return engine::DataFolder::Path() + "/kestrow.dat"; }

  engine::test::TempFolder folder;
  engine::Engine engine;
  std::unique_ptr<DataAssets> assets = DataAssets::Load();
  engine::GameObject* hubObject = nullptr;
  GameData* hub = nullptr;
};

}  // namespace Quorvane::Data::test
