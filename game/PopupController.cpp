/*
 * Takes popup objects from the pool, starts them and keeps a list of those shown. Show and ShowXp
 * differ in template and component; both pass this controller to the popup, whose fade calls
 * Release at its end. Without a pool nothing is shown.
 */
#include "game/PopupController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/platform/ObjectPool.h"
#include "game/Popup.h"
#include "game/PopupXp.h"

namespace Quorvane::Game {

void PopupController::Show(const engine::Vector3& position, const std::string& text, const engine::Color& color,
                           float time, float freezeTime) {
  auto* pool = engine::ObjectPool::Instance();
  if (!pool) return;
  engine::GameObject* obj = pool->Acquire(kPopupTemplate, position, engine::math::Identity());
  if (auto* popup = obj->GetComponent<Popup>()) popup->Show(this, position, text, color, time, freezeTime);
  popups.push_back(obj);
}

void PopupController::ShowXp(const engine::Vector3& position, const std::string& text, float time, float freezeTime) {
  auto* pool = engine::ObjectPool::Instance();
  if (!pool) return;
  engine::GameObject* obj = pool->Acquire(kPopupXpTemplate, position, engine::math::Identity());
  if (auto* popup = obj->GetComponent<PopupXp>()) popup->ShowXp(this, position, text, time, freezeTime);
  popups.push_back(obj);
}

void PopupController::Release(engine::GameObject* obj) {
  // An object no longer in the list, as after Start has cleared it, still goes back to the pool.
  if (auto it = std::find(popups.begin(), popups.end(), obj); it != popups.end()) popups.erase(it);
  if (auto* pool = engine::ObjectPool::Instance()) pool->Release(obj);
}

}  // namespace Quorvane::Game
