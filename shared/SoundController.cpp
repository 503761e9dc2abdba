/*
 * Looks a clip up by name and plays it once on an idle source. Waking indexes the clip list by
 * name, so a clip added to that list alone afterwards is not found. Both play calls need an idle
 * source first and a known name second, and return silently when either is missing. Button presses
 * take the same path through a subscription held from waking to destruction.
 */
#include "shared/SoundController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"

#include <string>

namespace Quorvane::Sound {

void SoundController::Awake() {
  instance_ = this;
  engine::Button::anyPressed.Add(this, &SoundController::PlayButton);
  soundDictionary.clear();
  // One entry per name; the first clip of a name wins.
  for (const auto& clip : sounds)
    if (clip) soundDictionary.try_emplace(clip->name(), clip);
}

void SoundController::OnDestroy() { engine::Button::anyPressed.Remove(this, &SoundController::PlayButton); }

void SoundController::AddSources(int count) {
  for (int i = 0; i < count; ++i) {
    // Numbering goes on from the sources already there: after six, the next holder is "Source 6".
    engine::GameObject* holder = engine::GameObject::Create("Source " + std::to_string(sources.size()), transform());
    auto* source = holder->AddComponent<engine::AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetDistances(kNearDistance, kFarDistance);
    sources.push_back(source);
  }
}

engine::AudioSource* SoundController::FreeSource() const {
  for (auto* source : sources)
    if (source != nullptr && !source->isPlaying()) return source;
  return nullptr;
}

void SoundController::Play(std::string_view sound, float volume, float pitch) {
  engine::AudioSource* free = FreeSource();
  if (free == nullptr) return;
  auto it = soundDictionary.find(sound);
  if (it == soundDictionary.end()) return;
  // The source may still hold the blend of 1 that PlayAt gave it, so Play sets it back.
  free->SetSpatialBlend(0);
  free->SetPitch(pitch);
  free->PlayOneShot(it->second, volume);
}

void SoundController::PlayAt(std::string_view sound, const engine::Vector3& position, float volume, float pitch) {
  engine::AudioSource* free = FreeSource();
  if (free == nullptr) return;
  auto it = soundDictionary.find(sound);
  if (it == soundDictionary.end()) return;
  free->transform()->SetPosition(position);
  free->SetSpatialBlend(1);
  free->SetPitch(pitch);
  free->PlayOneShot(it->second, volume);
}

}  // namespace Quorvane::Sound
