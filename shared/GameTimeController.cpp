#include "shared/GameTimeController.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Quorvane::Game {

void GameTimeController::Pause() {
  engine::Log::Info("call pause");
  engine::Time::SetTimeScale(0);
}

void GameTimeController::Resume() {
  engine::Log::Info("call resume");
  engine::Time::SetTimeScale(1);
}

}  // namespace Quorvane::Game
