/*
 * Plays the walk-through by polling its state and answering the current step. Step runs on three
 * rhythms: the state is read every quarter second, the stick is set on every call during the move
 * step, and buttons are pressed every half second. Read alone updates the running flag and step
 * number that the other methods go by.
 */
#include "game/autoplay/TutorialCoach.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/StateDump.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "game/autoplay/Press.h"

namespace Quorvane::Autoplay {

namespace {

constexpr float kReadEvery = 0.25f;  // real seconds
constexpr float kActEvery = 0.5f;
constexpr float kSwingPeriod = 0.8f;  // a full swing of the stick, left and right

// The walk-through's steps that want an action rather than a press on the message window.
enum TutorialStep { kMove = 0, kAttack = 1, kJump = 2, kOpenFamily = 6, kCloseFamily = 7 };

}  // namespace

bool TutorialCoach::WantsShown(const engine::GameObject& window) const {
  return running_ && (step_ == kOpenFamily || step_ == kCloseFamily) &&
         engine::EventSystem::PathOf(&window) == kMessageWindow;
}

void TutorialCoach::ClickFirst(std::initializer_list<const char*> paths) {
  for (const char* path : paths)
    if (Press(path)) return;
}

void TutorialCoach::Step(float unscaledDelta) {
  readClock_ += unscaledDelta;
  if (readClock_ >= kReadEvery) {
    readClock_ = 0;
    Read();
  }
  if (!running_) return;
  swing_ += unscaledDelta;
  // The stick goes right for the first 0.4 seconds of a swing and left for the rest: at 0.5 it is
  // -1, and at 0.9 the remainder 0.1 makes it 1 again.
  if (step_ == kMove)
    engine::Input::SetAxis("Horizontal", std::fmod(swing_, kSwingPeriod) < kSwingPeriod / 2 ? 1.f : -1.f);
  actClock_ += unscaledDelta;
  if (actClock_ < kActEvery) return;
  actClock_ = 0;
  Act();
}

void TutorialCoach::Read() {
  const nlohmann::json section = engine::StateDump::Section("tutorial");
  const bool known = section.is_object();
  const bool wasRunning = running_;
  running_ = known && section.value("running", false);
  step_ = running_ ? section.value("step", -1) : -1;
  // Finished needs a change from running to stopped with showTutorial now false. A vanished
  // section or an absent flag does not count, and once set it stays set.
  if (wasRunning && !running_ && known && !section.value("showTutorial", true)) finished_ = true;
}

void TutorialCoach::Act() {
  switch (step_) {
    case kAttack:
      engine::Input::PressButton("Fire1");
      return;
    case kJump:
      engine::Input::PressButton("Jump");
      return;
    case kOpenFamily:
      // The lifted copy is tried first, and ClickFirst stops at the first press that lands.
      ClickFirst({kFamilyButtonInFront, kFamilyButton});
      return;
    case kCloseFamily:
      ClickFirst({kFamilyCloseInFront, kFamilyClose});
      return;
    default:
      return;
  }
}

}  // namespace Quorvane::Autoplay
