#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "shared/SoundController.h"

namespace Quorvane::Game::testing {

// A sound player in the test scene with a clip of every name given, and a way to read back what it played.
struct PlayedSound {
  std::string name;
  float volume = 0;
  float pitch = 0;
};

class SoundProbe {
 public:
  explicit SoundProbe(const std::vector<std::string>& names) {
    auto* go = engine::GameObject::Create("Sound", false);
    player_ = go->AddComponent<Sound::SoundController>();
    player_->AddSources(8);
    // Clips long enough to still be sounding when a test looks.
    for (const auto& name : names)
      player_->sounds.push_back(std::make_shared<engine::AudioClip>(name, 8000 * 30, 1, 8000));
    go->SetActive(true);
  }

  std::vector<PlayedSound> Played() const {
    std::vector<PlayedSound> out;
    for (auto* source : player_->sources)
      for (const auto* voice : source->ActiveVoices())
        out.push_back({voice->clip->name(), voice->volumeScale, source->pitch()});
    return out;
  }

 private:
  Sound::SoundController* player_ = nullptr;
};

}  // namespace Quorvane::Game::testing
