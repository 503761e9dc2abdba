#include "shared/SoundController.h"

#include "engine/core/GameObject.h"

namespace Quorvane::Sound {

void SoundController::Awake() {
  instance_ = this;
  soundDictionary.clear();
  // One entry per name; the first clip of a name wins.
  for (const auto& clip : sounds)
    if (clip) soundDictionary.try_emplace(clip->name(), clip);
}

void SoundController::AddSources(int count) {
  for (int i = 0; i < count; ++i) {
    auto* source = gameObject()->AddComponent<engine::AudioSource>();
    source->SetPlayOnAwake(false);
    sources.push_back(source);
  }
}

void SoundController::Play(std::string_view sound, float volume, float pitch) {
  engine::AudioSource* free = nullptr;
  for (auto* source : sources)
    if (source != nullptr && !source->isPlaying()) {
      free = source;
      break;
    }
  if (free == nullptr) return;
  auto it = soundDictionary.find(sound);
  if (it == soundDictionary.end()) return;
  free->SetPitch(pitch);
  free->PlayOneShot(it->second, volume);
}

}  // namespace Quorvane::Sound
