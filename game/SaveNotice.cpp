#include "game/SaveNotice.h"

#include "data/SaveData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/GameMessage.h"

namespace Quorvane::Game {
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
  // The first-launch window below holds game time itself, so closing the notice does not restart it.
  message->ShowWithPause(key, std::string(Data::SaveData::kNoticeCaption));
}

}  // namespace Quorvane::Game
