/*
 * Runs the helpers of an autoplay session in a fixed order each frame and turns their results into
 * a text report. Step lets the form, shopper and window closer act first, and the pilot gets the
 * controls only in the game with no window or purchase in progress. Finish stores the played time
 * and the save check that Report later prints.
 */
#include "game/autoplay/Autoplay.h"

#include <cstdio>
#include <sstream>

#include "engine/core/Scene.h"
#include "engine/core/StateDump.h"
#include "engine/core/Time.h"
#include "game/GameState.h"

namespace Quorvane::Autoplay {

namespace {

// Drops the fraction and never rolls minutes into hours: 125.9 gives "2:05" and 3725 gives
// "62:05".
std::string Clock(float seconds) {
  const int whole = static_cast<int>(seconds);
  char text[32];
  std::snprintf(text, sizeof text, "%d:%02d", whole / 60, whole % 60);
  return text;
}

// A walk-through still running when the report is made counts as stopped, with the step number
// printed one higher: 2 reads "step 3".
std::string WalkThrough(const TutorialCoach& coach) {
  if (coach.Finished()) return "finished";
  if (coach.Running()) return "stopped at step " + std::to_string(coach.StepNumber() + 1);
  return "not run";
}

}  // namespace

void AutoplayBot::Install(std::uint64_t seed) {
  pilot_.emplace(seed);
  // The callback holds this, so the bot must stay at the same address while windows_ can call it.
  windows_.keepOpen = [this](const engine::GameObject& window) {
    return shopper_.Holds(window) || coach_.WantsShown(window);
  };
}

bool AutoplayBot::InGame() const {
  Game::GameState* hub = Game::GameState::instance.Get();
  return hub && hub->gameObject()->activeInHierarchy() && hub->player;
}

void AutoplayBot::Step() {
  if (!pilot_) return;  // not installed
  const float realDelta = engine::Time::unscaledDeltaTime();
  ++frames_;
  memory_.Step(engine::Time::unscaledTime());
  tally_.Observe();
  const bool filling = form_.Step(realDelta);
  shopper_.Step(realDelta);
  // The closer stands left of the || so that it runs every frame, even while the form is being
  // filled in.
  const bool windowShown = windows_.Step(realDelta) || filling;
  Game::GameState* hub = Game::GameState::instance.Get();
  // Latched, because the hub may be gone or replaced by the time Report asks.
  if (hub && hub->questController) questsInScene_ = true;
  // Releasing matters: axis values set by the pilot would otherwise stay held behind a window.
  // InGame also ensures hub is not null for the branch that dereferences it.
  if (!InGame() || windowShown || shopper_.Busy())
    pilot_->Release();
  else
    pilot_->Step(*hub, engine::Time::deltaTime());
  coach_.Step(realDelta);  // after the pilot: it may take the stick over
}

void AutoplayBot::Finish() {
  playedSeconds_ = engine::Time::unscaledTime();  // every frame's real (headless: fixed) time
  // Step observes before the engine runs its frame, so this last look catches levels and upgrades
  // gained in the final one.
  tally_.Observe();
  memory_.Finish(playedSeconds_);
  save_ = SaveCheck::WriteAndVerify();
}

// The shell's periodic notices met, from its state dump: how many and when the first came.
std::string AutoplayBot::Notices() {
  const nlohmann::json notices = engine::StateDump::Section("notices");
  if (!notices.is_object()) return "no notice manager";
  const int shown = notices.value("shown", 0);
  if (shown == 0) return "none";
  return std::to_string(shown) + " (the first at " + Clock(notices.value("firstAt", 0.f)) + ")";
}

// Every clip started over the run, by name with its count (the state dump's "sounds").
std::string AutoplayBot::SoundsStarted() {
  const nlohmann::json sounds = engine::StateDump::Section("sounds");
  if (!sounds.is_object() || sounds.empty()) return "none";
  std::string out;
  for (const auto& [name, count] : sounds.items())
    out += (out.empty() ? "" : ", ") + name + " " + std::to_string(count.get<int>());
  return out;
}

std::string AutoplayBot::Report() const {
  std::ostringstream out;
  out << "Autoplay report\n";
  out << "  simulated time:  " << Clock(playedSeconds_) << " (" << frames_ << " frames)\n";
  out << "  kills:           " << tally_.kills << "\n";
  out << "  coins earned:    " << tally_.coinsEarned << " (" << tally_.coinsPicked << " picked up)\n";
  out << "  levels gained:   " << tally_.LevelsGained() << " (now level " << tally_.Level() << ")\n";
  out << "  quests finished: " << tally_.questsFinished;
  if (!questsInScene_) out << " (the game scene has no quest controller)";
  out << "\n";
  out << "  first launch:    " << (form_.Completed() ? "named and started" : "not shown") << "; walk-through "
      << WalkThrough(coach_) << "\n";
  out << "  upgrades bought: " << tally_.upgradesBought << "\n";
  out << "  deaths:          " << tally_.deaths << "\n";
  out << "  notices:         " << Notices() << "\n";
  out << "  sounds started:  " << SoundsStarted() << "\n";
  // save_ stays empty until Finish has run, which shows here as "not checked".
  out << "  save:            " << (save_ ? save_->Describe() : std::string("not checked")) << "\n";
  if (const std::string memory = memory_.Describe(); !memory.empty()) out << "  memory:          " << memory << "\n";
  return out.str();
}

}  // namespace Quorvane::Autoplay
