/*
 * Forwards one-shot sounds to the shared sound player, with fixed or randomly varied volume and
 * pitch.
 */
#include "game/CharacterSounds.h"

#include "engine/core/Random.h"
#include "shared/SoundController.h"

namespace Quorvane::Game {

void CharacterSounds::Play(std::string_view sound, float volume, float pitch) {
  if (auto* player = Sound::SoundController::Instance()) player->Play(sound, volume, pitch);
}

void CharacterSounds::PlayVaried(std::string_view sound) {
  // Drawn in separate statements because C++ does not fix the order in which call arguments are
  // evaluated.
  float volume = engine::Random::Range(0.8f, 1.2f);
  float pitch = engine::Random::Range(0.8f, 1.2f);
  Play(sound, volume, pitch);
}

}  // namespace Quorvane::Game
