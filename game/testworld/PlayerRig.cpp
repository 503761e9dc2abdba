/*
 * Assembles the player's animal and the camera that follows it. The body is created inactive,
 * configured and then activated, after which the attack volumes are added as children and the
 * animal refreshes its triggers. The camera comes last because it needs the player's transform.
 */
#include "game/testworld/PlayerRig.h"

#include <string>

#include "engine/animal/Animal.h"
#include "engine/animal/AnimalInput.h"
#include "engine/audio/AudioEar.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/Player.h"
#include "game/PlayerAttackTrigger.h"
#include "game/testworld/FollowCamera.h"

namespace Quorvane::Game {

using engine::GameObject;
using engine::Vector3;

namespace {

// `at` is local to the player, so the volume moves and turns with it. `index` repeats the first
// number of an entry in the animal's attack list; change the two together.
void AddAttackTrigger(GameObject* player, const std::string& name, int index, const Vector3& at, float radius) {
  GameObject* volume = GameObject::Create(name, player->transform());
  volume->SetLayer(WorldLayers::kPlayer);
  volume->transform()->SetLocalPosition(at);
  volume->AddComponent<engine::SphereCollider>()->SetRadius(radius);
  volume->AddComponent<PlayerAttackTrigger>()->index = index;
}

GameObject* AddPlayer(const Vector3& start) {
  GameObject* player = GameObject::Create("Player", false);
  player->SetTag("Player");
  player->SetLayer(WorldLayers::kPlayer);
  player->transform()->SetPosition(start);

  auto* body = player->AddComponent<engine::Rigidbody>();
  body->SetMass(25);
  body->SetFreezeRotation(true);
  // A four-legged body lies along its heading.
  auto* capsule = player->AddComponent<engine::CapsuleCollider>();
  capsule->SetDirection(2);
  capsule->SetRadius(0.45f);
  capsule->SetHeight(1.6f);
  // The centre is as high as the radius, so the lying capsule's underside is at 0.45 - 0.45 = 0,
  // level with the object's origin.
  capsule->SetCenter({0, 0.45f, 0});

  auto* animal = player->AddComponent<engine::Animal>();
  // These are bit masks, not layer numbers: layer 0 becomes 1 and layer 4 becomes 16.
  animal->groundLayers = 1 << WorldLayers::kGround;
  animal->waterLayers = 1 << WorldLayers::kWater;
  // Jaws, left and right paw, and a pounce with the whole front of the body.
  animal->attacks = {{1, 0.5f}, {2, 0.55f}, {3, 0.55f}, {4, 0.7f}};
  player->AddComponent<engine::AnimalInput>();
  player->AddComponent<Player>();

  player->SetActive(true);
  // With its centre 1.05 ahead and a radius of 0.45, this sphere spans 0.6 to 1.5 in front of the
  // origin.
  AddAttackTrigger(player, "AttackTrigger Jaws", 1, {0, 0.6f, 1.05f}, 0.45f);
  AddAttackTrigger(player, "AttackTrigger Left Paw", 2, {-0.3f, 0.3f, 0.95f}, 0.4f);
  AddAttackTrigger(player, "AttackTrigger Right Paw", 3, {0.3f, 0.3f, 0.95f}, 0.4f);
  AddAttackTrigger(player, "AttackTrigger Pounce", 4, {0, 0.5f, 1.2f}, 0.6f);
  animal->RefreshAttackTriggers();
  return player;
}

void AddCamera(GameObject* player) {
  GameObject* camera = GameObject::Create("Main Camera");
  camera->SetTag("MainCamera");
  auto* follow = camera->AddComponent<FollowCamera>();
  camera->AddComponent<engine::AudioEar>();  // the world is heard from where it is seen
  follow->target = player->transform();
  // The target must be set first: without one, SnapBehindTarget returns without placing the
  // camera.
  follow->SnapBehindTarget();
}

}  // namespace

GameObject* AddPlayerRig(const Vector3& start) {
  GameObject* player = AddPlayer(start);
  AddCamera(player);
  return player;
}

}  // namespace Quorvane::Game
