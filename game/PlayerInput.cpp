/*
 * Reads the axes and buttons each frame and hands them to the unit found in Awake; without a unit
 * it reads nothing.
 */
#include "game/PlayerInput.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "shared/IControlable.h"

namespace Quorvane::Game {

namespace {
constexpr float kStoppedTimeScale = 0.05f;  // at or below this the world counts as paused
}

void PlayerInput::Awake() { controlableUnit = GetComponent<IControlable>(); }

void PlayerInput::Update() {
  if (!controlableUnit) return;
  horizontal = engine::Input::GetAxis(horizontalAxis);
  vertical = engine::Input::GetAxis(verticalAxis);
  // Zeros are sent instead of skipping the calls, so the unit isn't left with its last axis values
  // during a pause. The two fields still hold the real readings.
  bool running = engine::Time::timeScale() > kStoppedTimeScale;
  controlableUnit->SetHorizontal(running ? horizontal : 0);
  controlableUnit->SetVertical(running ? vertical : 0);
  controlableUnit->SetAttack(engine::Input::GetButtonDown(attackStr));
  controlableUnit->SetFly(engine::Input::GetButtonDown(flyStr));
  controlableUnit->SetJump(engine::Input::GetButtonDown(jumpStr));
}

}  // namespace Quorvane::Game
