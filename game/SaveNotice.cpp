#include "game/SaveNotice.h"

#include "data/CustomizationData.h"
#include "data/GameData.h"
#include "data/SaveData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/GameMessage.h"
#include "shared/GameTimeController.h"

namespace Quorvane::Game {
namespace {

bool FirstLaunchPending() {
  const auto* data = Data::GameData::Instance();
  return data && data->customiztionData && data->customiztionData->firstLaunch;
}

}  // namespace

void SaveNotice::Start() {
  if (!message) return;
  std::string key = Data::SaveData::TakePlayerNotice();
  if (!key.empty()) StartCoroutine(Show(std::move(key)));
}

engine::Routine SaveNotice::Show(std::string key) {
  // After the windows that open with the scene (the first-launch window waits a frame), above them all.
  co_await engine::NextFrame();
  co_await engine::NextFrame();
  if (message->messageObject) message->messageObject->transform()->SetAsLastSibling();
  message->ShowWithPause(key, std::string(Data::SaveData::kNoticeCaption));
  while (message->messageObject && message->messageObject->activeSelf()) co_await engine::NextFrame();
  // Closing the notice restarted game time; the first-launch window below still wants the world stopped.
  if (FirstLaunchPending()) GameTimeController::Pause();
}

}  // namespace Quorvane::Game
