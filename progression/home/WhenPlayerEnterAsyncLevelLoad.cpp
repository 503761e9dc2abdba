/*
 * Loads the home scene when the player enters the portal and shows progress until it is done.
 * OnTriggerEnter tells a visit from a return by a flag that flips on each accepted entry, and Load
 * starts the LoadingProgress routine that follows the shared operation.
 */
#include "progression/home/WhenPlayerEnterAsyncLevelLoad.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/StateDump.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "progression/home/ImprovementObject.h"

namespace Quorvane::Data::Home {

void WhenPlayerEnterAsyncLevelLoad::OnEnable() {
  engine::StateDump::Register("homePortal", [this] {
    return nlohmann::json{{"homeLoaded", engine::SceneManager::GetSceneByName(sceneName) != nullptr},
                          {"loading", loading && loading->activeSelf()},
                          {"returning", blockReturningFromLevel}};
  });
}

void WhenPlayerEnterAsyncLevelLoad::OnDisable() { engine::StateDump::Unregister("homePortal"); }

void WhenPlayerEnterAsyncLevelLoad::OnTriggerEnter(engine::Collider* other) {
  if (!IsPlayerCollider(other)) return;
  // Stepping out and back in while the home is still loading must not load a second home.
  if (asyncLevelLoad && !asyncLevelLoad->isDone()) return;
  // The first entry sets the flag and loads, the entry on coming back clears it without loading,
  // and the third loads again.
  if (blockReturningFromLevel) {
    blockReturningFromLevel = false;
    return;
  }
  blockReturningFromLevel = true;
  Load(sceneName);
  engine::Rigidbody* body = other->attachedRigidbody();
  // The collider may sit on a child, so the body's transform is moved to take the whole player
  // along. Placing it at the portal also means that the pose remembered by the home's arrival
  // point lies here, unless the player moves during loading.
  engine::Transform* moved = body ? body->transform() : other->transform();
  moved->SetPositionAndRotation(transform()->position(), transform()->rotation());
}

void WhenPlayerEnterAsyncLevelLoad::Load(const std::string& name) {
  if (loading) loading->SetActive(true);
  asyncLevelLoad = engine::SceneManager::LoadSceneAsync(name, engine::LoadSceneMode::Additive);
  StartCoroutine(LoadingProgress());
}

engine::Routine WhenPlayerEnterAsyncLevelLoad::LoadingProgress() {
  while (true) {
    // Checked before each wait, so a missing or already finished operation hides the overlay at
    // once.
    if (!asyncLevelLoad || asyncLevelLoad->isDone()) {
      if (loading) loading->SetActive(false);
      co_return;
    }
    if (loadingProgress) loadingProgress->SetFillAmount(asyncLevelLoad->progress());
    co_await engine::NextFrame();
  }
}

}  // namespace Quorvane::Data::Home
