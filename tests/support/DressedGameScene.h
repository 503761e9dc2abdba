#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Preferences.h"
#include "game/scenes/GameScene.h"
#include "game/visuals/WorldDressing.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/support/ReturningPlayer.h"

namespace Quorvane::test {

// The game scene as the application builds it, dressed with its trees and rocks, for a returning player,
// in a data folder of its own.
class DressedGameScene : public ::testing::Test {
 protected:
  DressedGameScene() {
    engine::DataFolder::SetPath(folder.Path());
    engine::Preferences::ResetShared();
    engine::Localization::Shared().Load(engine::Localization::DefaultFolder(), "en");
    engine::SceneManager::ClearRegistry();
    engine::SceneManager::Register(
        "game", std::vector<engine::SceneStep>{AsReturningPlayer(), Game::BuildGameScene, Game::DressWorld});
    engine::SceneManager::LoadScene("game");
    engine.StepFrames(3);
  }
  ~DressedGameScene() override {
    engine::Input::Reset();
    engine::SceneManager::ClearRegistry();
    engine::DataFolder::SetPath({});
    engine::Preferences::ResetShared();
  }

  engine::test::TempFolder folder;
  engine::Engine engine;
};

}  // namespace Quorvane::test
