/*
 * Keeps a shared list of holders, compared by address only, and sets the time scale to 0 on a
 * pause and back to 1 once the list is empty.
 */
#include "shared/GameTimeController.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Quorvane::Game {
namespace {
std::vector<const void*>& Holders() {
  static std::vector<const void*> holders;
  return holders;
}
}  // namespace

void GameTimeController::Pause(const void* holder) {
  engine::Log::Info("call pause");
  auto& holders = Holders();
  if (std::find(holders.begin(), holders.end(), holder) == holders.end()) holders.push_back(holder);
  engine::Time::SetTimeScale(0);
}

void GameTimeController::Resume(const void* holder) {
  engine::Log::Info("call resume");
  std::erase(Holders(), holder);
  if (Holders().empty()) engine::Time::SetTimeScale(1);
}

bool GameTimeController::Held() { return !Holders().empty(); }

void GameTimeController::Awake() { Holders().clear(); }

void GameTimeController::Start() {
  Holders().clear();
  // The list is already empty, so this removes nothing and serves to set the time scale back to 1.
  Resume(this);
}

}  // namespace Quorvane::Game
