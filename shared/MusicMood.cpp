/*
 * Holds a shared list of mood wishes, at most one per owner, and works out the current mood from
 * it on each call. Nothing is cached, so a withdrawn wish stops counting at once.
 */
#include "shared/MusicMood.h"

#include <algorithm>

#include "engine/core/Interruptions.h"

namespace Quorvane::Sound {

namespace {
int Strength(MusicMood::Mood mood) {
  switch (mood) {
    case MusicMood::Mood::Tension:
      return 4;
    case MusicMood::Mood::Home:
      return 3;
    case MusicMood::Mood::Night:
      return 2;
    case MusicMood::Mood::Day:
      return 1;
    case MusicMood::Mood::Menu:
      return 0;
  }
  return 0;
}
}  // namespace

std::vector<MusicMood::Wish>& MusicMood::Wishes() {
  static std::vector<Wish> wishes;
  return wishes;
}

void MusicMood::Request(const void* owner, Mood mood) {
  // Removing the old wish first keeps an owner from being listed twice.
  Withdraw(owner);
  Wishes().push_back({owner, mood});
}

void MusicMood::Withdraw(const void* owner) {
  std::erase_if(Wishes(), [owner](const Wish& w) { return w.owner == owner; });
}

MusicMood::Mood MusicMood::Current() {
  if (!engine::Interruptions::Allowed()) return Mood::Tension;
  Mood best = Mood::Menu;
  // With Day (1) and Home (3) asked for, Home wins whatever the order, since no two moods share a
  // strength.
  for (const Wish& w : Wishes())
    if (Strength(w.mood) > Strength(best)) best = w.mood;
  return best;
}

void MusicMood::Reset() { Wishes().clear(); }

}  // namespace Quorvane::Sound
