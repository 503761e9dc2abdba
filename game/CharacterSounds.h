#pragma once
#include <string_view>

namespace Quorvane::Game {

// One-shot sounds of fighters and the player's animal, played through the scene's sound player. A scene
// without a sound player is silent, not broken.
class CharacterSounds {
 public:
  static void Play(std::string_view sound, float volume, float pitch);
  // Volume and pitch each drawn uniformly from 0.8 .. 1.2 (volume first), as gameplay sounds are played.
  static void PlayVaried(std::string_view sound);
};

}  // namespace Quorvane::Game
