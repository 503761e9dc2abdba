#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "game/autoplay/AutoplayTally.h"
#include "game/autoplay/FirstLaunchForm.h"
#include "game/autoplay/HuntPilot.h"
#include "game/autoplay/MemoryWatch.h"
#include "game/autoplay/SaveCheck.h"
#include "game/autoplay/TutorialCoach.h"
#include "game/autoplay/UpgradeShopper.h"
#include "game/autoplay/WindowCloser.h"

namespace Quorvane::Autoplay {

// The player of `--autoplay`: it gets through the start-up canvas and the menu into the game, fills in
// the first-launch window and goes through the walk-through, then hunts, eats, picks up coins and food,
// buys upgrades, clicks away the level-up and message windows and restarts after death, all through the virtual input
// and the UI's own hit test, so it plays either face.
//
// The run loop calls Step once per frame before stepping the engine (input set now is read at the next
// frame start), Finish once after the last frame and before the engine shuts down, then prints Report.
class AutoplayBot {
 public:
  // Takes over the run; seed: the run's --seed, which the pilot's own dice start from.
  void Install(std::uint64_t seed);
  void Step();
  // Writes the save through the game and reads it back.
  void Finish();
  // What happened, for standard output.
  std::string Report() const;
  static std::string Notices();
  static std::string SoundsStarted();

  const AutoplayTally& Tally() const { return tally_; }
  const HuntPilot& Pilot() const { return *pilot_; }
  const std::optional<SaveCheck>& Save() const { return save_; }
  const FirstLaunchForm& Form() const { return form_; }
  const MemoryWatch& Memory() const { return memory_; }
  const TutorialCoach& Coach() const { return coach_; }
  bool InGame() const;
  std::int64_t Frames() const { return frames_; }

 private:
  AutoplayTally tally_;
  WindowCloser windows_;
  FirstLaunchForm form_;
  TutorialCoach coach_;
  UpgradeShopper shopper_;
  std::optional<HuntPilot> pilot_;
  std::optional<SaveCheck> save_;
  MemoryWatch memory_;
  std::int64_t frames_ = 0;
  float playedSeconds_ = 0;
  bool questsInScene_ = false;
};

}  // namespace Quorvane::Autoplay
