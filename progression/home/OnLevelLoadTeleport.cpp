/*
 * Moves the player into the home when its scene starts and back out on request. Start remembers
 * the outside pose that TeleportBack later restores, and the main camera is placed along with the
 * player both times; the scene is then unloaded a frame later.
 */
#include "progression/home/OnLevelLoadTeleport.h"

#include "engine/animal/Animal.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/Player.h"

namespace Quorvane::Data::Home {

void TeleportPlayer(engine::Transform* player, const engine::Vector3& position, const engine::Quaternion& rotation) {
  if (!player) return;
  player->SetPositionAndRotation(position, rotation);
  // Speed gathered before the jump would otherwise carry on at the new place.
  if (auto* body = player->GetComponent<engine::Rigidbody>()) body->SetVelocity(engine::Vector3(0));
  // Out of the water or into it: the animal decides afresh at its next step.
  if (auto* animal = player->GetComponent<engine::Animal>()) animal->SetSwimming(false);
}

namespace {

void MoveMainCamera(const engine::Vector3& position) {
  if (auto* camera = engine::Camera::main()) camera->transform()->SetPosition(position);
}

}  // namespace

void OnLevelLoadTeleport::Start() {
  auto* player = engine::GameObject::FindObjectOfType<Game::Player>();
  if (!player) return;
  plTransform = player->transform();
  // The pose has to be read before TeleportPlayer overwrites it, or there would be no way back.
  initialPlayerPos = plTransform->position();
  initialPlayerRot = plTransform->rotation();
  TeleportPlayer(plTransform, transform()->position(), transform()->rotation());
  MoveMainCamera(transform()->position());
}

void OnLevelLoadTeleport::TeleportBack() {
  // Further triggers must not start a second unload.
  if (leaving_) return;
  leaving_ = true;
  if (plTransform) {
    TeleportPlayer(plTransform, initialPlayerPos, initialPlayerRot);
    MoveMainCamera(plTransform->position());
  }
  StartCoroutine(UnloadNextFrame());
}

engine::Routine OnLevelLoadTeleport::UnloadNextFrame() {
  // The wait lets the trigger callback that asked for the return finish before the unload begins.
  co_await engine::NextFrame();
  engine::SceneManager::UnloadSceneAsync(sceneName);
}

}  // namespace Quorvane::Data::Home
