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
#include "engine/core/Time.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"
#include "game/GameState.h"
#include "shared/GameTimeController.h"
#include "shared/SoundController.h"
#include "tests/engine/platform/TempFolder.h"

namespace Quorvane::Game::test {

// A running engine with the shipped data assets behind a live data hub (first-start state, a save folder
// of its own), the game-time switch, a screen canvas and a scene hub with multiplier 1.
class HubWorld : public ::testing::Test {
 protected:
  HubWorld() {
    engine::DataFolder::SetPath(folder.Path());
    engine::Preferences::ResetShared();
    engine::Localization::Shared().Load(engine::Localization::DefaultFolder(), "en");
    data = engine::GameObject::Create("GameData")->AddComponent<Data::GameData>();
    assets->Wire(*data);
    data->saveData = engine::GameObject::Create("SaveData")->AddComponent<Data::SaveData>();
    engine::GameObject::Create("GameTime")->AddComponent<GameTimeController>();
    canvas = engine::UiFactory::CreateCanvas("Canvas");
    hub = engine::GameObject::Create("GameState", false)->AddComponent<GameState>();
    hub->scoresMultilplier = 1;
    hub->gameObject()->SetActive(true);
  }
  ~HubWorld() override {
    engine::DataFolder::SetPath({});
    engine::Preferences::ResetShared();
  }

  Skills::SkillData::CharacterSkills& PlayerRecord() { return *data->skillData->GetPlayerStats(); }
  Data::MoneyData& Wallet() { return *data->moneyData; }

  // A sound player with a one-second clip for each name, to count what was played.
  Sound::SoundController* AddSoundPlayer() {
    auto* go = engine::GameObject::Create("Sound", false);
    auto* sound = go->AddComponent<Sound::SoundController>();
    sound->AddSources(4);
    for (const char* name : {"win", "coin", "levelup"})
      sound->sounds.push_back(std::make_shared<engine::AudioClip>(name, 44100, 1, 44100));
    go->SetActive(true);
    return sound;
  }
  static int Playing(const Sound::SoundController& sound) {
    int n = 0;
    for (auto* s : sound.sources) n += s->isPlaying();
    return n;
  }

  void StepRealSeconds(float seconds) { engine.StepSeconds(seconds, 1.f / 60.f); }

  engine::test::TempFolder folder;
  // The assets outlive the engine: components let go of them while the scene is torn down.
  std::unique_ptr<Data::DataAssets> assets = Data::DataAssets::Load();
  engine::Engine engine;
  Data::GameData* data = nullptr;
  engine::Canvas* canvas = nullptr;
  GameState* hub = nullptr;
};

// Counts how often an event was raised and what it carried last.
template <class... Args>
struct Counter {
  int count = 0;
  std::tuple<Args...> last{};
  void operator()(Args... a) { ++count, last = std::tuple<Args...>(a...); }
};

}  // namespace Quorvane::Game::test
