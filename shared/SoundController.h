#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Quorvane::Sound {

// Plays every one-shot sound of the game by clip name on a fixed set of sources: a sound takes the first
// free source, so the number of sources is how many sounds can overlap; a sound asked for while every
// source plays is dropped, and no playing sound is cut.
class SoundController final : public engine::Component {
 public:
  // The live sound player (a later one replaces an earlier one), or null.
  static SoundController* Instance() { return instance_.Get(); }

  // Plays the clip named `sound` once at `volume`, after setting the chosen source's pitch.
  void Play(std::string_view sound, float volume, float pitch);
  // The same, as a sound at a place in the world: quieter with distance from the listener, panned to its
  // side. An animal's voice, a hit far off.
  void PlayAt(std::string_view sound, const engine::Vector3& position, float volume, float pitch);
  // Whether a clip of that name is known.
  bool Has(std::string_view sound) const { return soundDictionary.count(sound) > 0; }

  // Adds `count` sources, each on a child object of its own so that it can stand where its sound is, in
  // priority order (scene set-up).
  void AddSources(int count);
  static constexpr float kNearDistance = 4, kFarDistance = 45;

  static constexpr int kDefaultSourceCount = 6;

  std::vector<engine::AudioSource*> sources;               // in priority order, set in the scene
  std::vector<std::shared_ptr<engine::AudioClip>> sounds;  // set in the scene
  std::map<std::string, std::shared_ptr<engine::AudioClip>, std::less<>> soundDictionary;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::AudioSource* FreeSource() const;
  void PlayButton() { Play("button", 1, 1); }

  static inline engine::Ref<SoundController> instance_;
};

}  // namespace Quorvane::Sound
