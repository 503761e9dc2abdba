#pragma once
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Quorvane::Game {

class Player;
class PopupController;

// Keeps pickups (coins, health packs) around the player, like the spawners of bots: one item per period
// while fewer than the cap live, one straying item given back per period. Its probe starts far above the
// player and takes whatever it hits first. Reads its fields at start.
class ItemController : public engine::Component {
 public:
  static constexpr int kSpawnAttempts = 50;
  static constexpr float kProbeLength = 1500;

  // Set in the scene.
  std::vector<std::string> bots;
  int maxCount = 0;
  float spawnTime = 1;
  float spawnMinRadius = 0;
  float spawnMaxRadius = 0;
  float spawnDestroyRadius = 0;
  int mask = 0;
  // The player's avatar; found by the tag "Player" when not set. Only its transform is used.
  Player* player = nullptr;
  PopupController* popup = nullptr;
  // Items laid out at fixed places when the scene starts (a first coin in front of the player); they are
  // spawned items like any other. Each is dropped on whatever the probe mask finds below its place.
  struct StartItem {
    std::string key;
    float x = 0, z = 0;
  };
  std::vector<StartItem> startItems;

  engine::Event<engine::GameObject*> ObjectSpawned;

  // Taken at start.
  engine::Transform* playerTr = nullptr;
  std::vector<engine::Ref<engine::GameObject>> spawnedObjects;
  float heightOfSpawnRaycast = 0;
  float spawnDestroyRadiusSquare = 0;

  // Takes the item out of spawnedObjects (if listed) and releases it to the pool.
  void ReturnInPull(engine::GameObject* objToDelete);
  void Spawn(const std::string& key);
  // Places an item at a point, as a spawn does; returns it, or null when the template is unknown.
  engine::GameObject* SpawnAt(const std::string& key, const engine::Vector3& position);
  std::optional<engine::Vector3> FindPositionForSpawn(const std::string& unused);
  bool Contains(const engine::GameObject* item) const;

 protected:
  void Start() override;

 private:
  engine::Routine SpawnOneByOne();
  engine::Routine ReturnInPullIfFarFromPlayer();
  void RemoveFromList(const engine::GameObject* item);
  std::set<std::string, std::less<>> reportedMissing_;  // template names logged once
};

}  // namespace Quorvane::Game
