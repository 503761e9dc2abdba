#pragma once
#include <memory>
#include <vector>

#include "content/art/MusicComposer.h"

namespace Quorvane::Sound {

// Which piece the background music plays. Places and moments ask for a mood while they last — a scene for
// its place, the night — and the strongest asked for wins: the home over the night, the night over the day,
// the day over the menu; nothing asked, the menu's. A moment of play nothing may break into (a race, a
// running countdown: engine::Interruptions) is the tense piece over them all.
class MusicMood {
 public:
  using Mood = Art::MusicMood;

  // `owner` asks for `mood` until it withdraws (asking again replaces its earlier wish).
  static void Request(const void* owner, Mood mood);
  static void Withdraw(const void* owner);
  static Mood Current();
  static std::shared_ptr<engine::AudioClip> ClipFor(Mood mood) { return Art::MusicClip(mood); }
  static void Reset();

 private:
  struct Wish {
    const void* owner;
    Mood mood;
  };
  static std::vector<Wish>& Wishes();
};

}  // namespace Quorvane::Sound
