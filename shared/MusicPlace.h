#pragma once
#include "engine/core/Component.h"
#include "shared/MusicMood.h"

namespace Quorvane::Sound {

// Asks for a mood of music while its object is active: one in each scene names the scene's place.
class MusicPlace : public engine::Component {
 public:
  MusicMood::Mood mood = MusicMood::Mood::Menu;

 protected:
  void OnEnable() override { MusicMood::Request(this, mood); }
  void OnDisable() override { MusicMood::Withdraw(this); }
};

}  // namespace Quorvane::Sound
