#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/art/AnimalKinds.h"

namespace engine {
class AudioClip;
}

namespace Quorvane::Art {

// A synthesized sound: mono samples in -1..1 at `frequency` Hz.
struct SynthClip {
  std::string name;
  int frequency = 22050;
  std::vector<float> samples;
  bool loop = false;  // made to repeat without a seam (the music)

  float length() const {
    return frequency > 0 ? static_cast<float>(samples.size()) / static_cast<float>(frequency) : 0.f;
  }
};

inline constexpr int kSynthFrequency = 22050;

// A clip of the samples brought to `peak` at their loudest (silence stays silence).
SynthClip NormalizedClip(std::string name, std::vector<float> samples, float peak, bool loop = false);

// The sounds the game's code plays by name: coins, the win jingle, a level gained, a quest lost, the race
// countdown, the energy pop, eating, jumps, hits, attacks, buttons, a splash, and the ambience's loops
// (wind, crickets, the lake).
const std::vector<std::string_view>& GameSoundNames();
// The world's own: footsteps on each ground ("step_grass_1", ..., on "grass", "sand" and "water") and bird
// calls ("bird_1", ...).
inline constexpr std::string_view kGrounds[] = {"grass", "sand", "water"};
inline constexpr int kFootstepVariants = 3;
inline constexpr int kBirdVariants = 4;
std::string FootstepName(std::string_view ground, int variant);
std::string BirdName(int variant);
std::vector<std::string> WorldSoundNames();
// Each species' own sounds: "<species>_growl", "<species>_hurt", "<species>_die", "<species>_call"
// (species in lower case, e.g. "wolf_hurt"), the names animal templates list for being hit and dying.
std::string AnimalSoundName(Species species, std::string_view what);
std::vector<std::string> AnimalSoundNames();

// Every game sound and every species' sounds, in that order (the music is composed apart, by mood). Same
// seed, same samples.
std::vector<SynthClip> SynthesizeAllSounds(std::uint32_t seed);
SynthClip SynthesizeGameSound(std::string_view name, std::uint32_t seed);  // empty samples for an unknown name
SynthClip SynthesizeAnimalSound(Species species, std::string_view what, std::uint32_t seed);

std::shared_ptr<engine::AudioClip> ToAudioClip(const SynthClip& clip);
// Synthesizes everything and registers each clip by name with the engine's clip library; returns the clips
// (for a sound player's list of clips).
std::vector<std::shared_ptr<engine::AudioClip>> RegisterSynthesizedSounds(std::uint32_t seed);

}  // namespace Quorvane::Art
