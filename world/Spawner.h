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
class ObjectPool;
class Transform;
}  // namespace engine

namespace Quorvane::Game {

class Bot;
class PopupController;

// Keeps a number of pooled objects alive around the player: one routine spawns one object per period while
// fewer than the cap are alive, at a random ground point in a ring around the player; another gives back,
// per period, the first spawned object that strayed beyond the destroy radius. Nothing is created or
// destroyed here: everything comes from and goes back to the object pool, and resets itself on activation.
class Spawner : public engine::Component {
 public:
  static constexpr int kSpawnAttempts = 50;
  static constexpr float kProbeHeight = 500;
  static constexpr float kProbeLength = 1500;
  // How near the navigation mesh a spawn point must lie.
  static constexpr float kNavMeshReach = 1.5f;

  // Raised after each spawn of the periodic routine, before the bot's spawner is set.
  engine::Event<Bot*> Spawned;

  // Set in the scene.
  int maxObjectCount = 0;
  float spawnTime = 1;
  float spawnMinRadius = 0;
  float spawnMaxRadius = 0;
  float spawnDestroyRadius = 0;
  PopupController* popup = nullptr;
  int raycastMask = 0;
  int allowToSpawnMask = 0;

  // Taken when the spawner is created.
  engine::ObjectPool* pool = nullptr;
  engine::Transform* player = nullptr;
  float spawnDestroyRadiusSquare = 0;
  // Spawned and not yet given back, in spawn order. Entries whose object was destroyed by other code read
  // as null and are dropped by the far-return scan.
  std::vector<engine::Ref<Bot>> spawnedObjects;

  // Takes the object out of spawnedObjects (if it is there) and releases it to the pool.
  virtual void ReturnInPull(Bot* obj) = 0;
  void NewBotSpawned(Bot* newObj) { Spawned.Invoke(newObj); }

  // A ground point in the ring around the player, or none after kSpawnAttempts failed probes. Where the
  // world has a navigation mesh the point must lie on it: an animal put on a rock's or a wall's top, or on
  // a ledge the mesh leaves out, would stand there for the rest of its life.
  std::optional<engine::Vector3> FindPositionForSpawn(const std::string& unused);
  // On the navigation mesh (within kNavMeshReach), or anywhere when the world has no mesh.
  static bool ReachableGround(const engine::Vector3& point);
  // One periodic spawn of the named template.
  void Spawn(const std::string& movingObjName);
  bool Contains(const Bot* bot) const;
  size_t SpawnedCount() const { return spawnedObjects.size(); }

 protected:
  void Awake() override;
  // The names the periodic routine draws from.
  virtual const std::vector<std::string>& Names() const = 0;
  // Places a fresh spawn's agent and links the bot to this spawner.
  void Place(Bot* bot, const engine::Vector3& position);
  void RemoveFromList(const Bot* bot);
  bool FindPlayer();

 private:
  engine::Routine SpawnOneByOne();
  engine::Routine ReturnInPullIfFarFromPlayer();
  bool reportedEmptyNames_ = false;
  std::set<std::string, std::less<>> reportedMissing_;  // template names logged once
};

}  // namespace Quorvane::Game
