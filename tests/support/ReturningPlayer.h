#pragma once
#include "data/CustomizationData.h"
#include "data/GameData.h"
#include "data/GameDataSpawner.h"
#include "engine/core/Scene.h"

namespace Quorvane::test {

// A scene step that makes the data hub and marks the first-launch window and the tutorial as done, so a
// scene test starts where a returning player starts. Put it before the scene's own builder.
inline engine::SceneStep AsReturningPlayer() {
  return [](engine::Scene&) {
    Data::GameData* hub = Data::EnsureGameData();
    hub->customiztionData->firstLaunch = false;
    hub->customiztionData->showTutorial = false;
  };
}

}  // namespace Quorvane::test
