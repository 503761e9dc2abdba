#pragma once
#include "engine/core/Component.h"

namespace engine {
class Camera;
class Collider;
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace Quorvane::Data::Levels {

class QuestController;

// A quest giver in the world: walking into its trigger asks the quest owner for an offer. While a quest
// runs, the giver that gave it stays but is inert (trigger, billboard and glow off).
class QuestGiver : public engine::Component {
 public:
  engine::Camera* giverCamera = nullptr;  // frames the giver for the offer's portrait
  engine::Collider* questGiverTrigger = nullptr;
  engine::GameObject* billBoard = nullptr;
  engine::ParticleSystem* glowFxParticles = nullptr;
  engine::ParticleSystem* glowFxParticles2 = nullptr;
  engine::Transform* giverGuyTransform = nullptr;  // turned toward the player
  QuestController* questController = nullptr;
  static constexpr const char* PLAYER_TAG = "Player";
  bool active = false;

  bool Active() const { return active; }
  void SetActive(bool value);
  void ChangeActiveStatus(bool status);

  void OnTriggerEnter(engine::Collider* other) override;
  void OnBecameVisible() override;
  void OnBecameInvisible() override;

 protected:
  void Awake() override;
};

}  // namespace Quorvane::Data::Levels
