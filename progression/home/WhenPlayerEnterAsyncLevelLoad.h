#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class AsyncOperation;
class Collider;
class GameObject;
class Image;
}  // namespace engine

namespace Quorvane::Data::Home {

// The entrance portal in the world: walking into it loads the home scene on top of the running game scene
// behind a loading overlay. The player comes back into this same volume from the home; that entry only
// re-arms the portal.
class WhenPlayerEnterAsyncLevelLoad : public engine::Component {
 public:
  // Set in the scene.
  engine::GameObject* loading = nullptr;
  engine::Image* loadingProgress = nullptr;
  std::string sceneName;

  // The next entry of the player is its return from the home, not a new visit.
  bool blockReturningFromLevel = false;
  std::shared_ptr<engine::AsyncOperation> asyncLevelLoad;

  // Shows the overlay and starts loading the scene additively, following its progress.
  void Load(const std::string& sceneName);

  void OnTriggerEnter(engine::Collider* other) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine LoadingProgress();
};

}  // namespace Quorvane::Data::Home
