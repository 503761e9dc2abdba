#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Animal;
class NavMeshAgent;

// Walks the Animal on the same object to a target transform over the navigation mesh. The agent (on the
// object or below it) only plans: the animal's body moves, and the agent is kept at the body's position,
// so the agent's remaining distance and on-mesh state describe the animal. Far from the target the animal
// runs, nearer it trots, close by it walks, and within the stopping distance it stands. Off the mesh (deep
// water, a jump) it heads straight for the target and rejoins the mesh as soon as it stands near it.
// Stopping the agent (isStopped) stops the animal too.
class AnimalAI : public Component {
 public:
  void SetTarget(Transform* target);
  Transform* Target() const { return target_.Get(); }
  // Walks to a fixed point instead of a target; cleared like a target.
  void SetDestinationPoint(const Vector3& point);
  bool HasGoal() const { return following_; }
  void ClearTarget();
  // True once the animal stands within the stopping distance of its target.
  bool Arrived() const { return arrived_; }

  float stoppingDistance = 1.5f;  // used when the agent's own is shorter
  float runDistance = 6;          // farther than this: run
  float walkDistance = 2.5f;      // nearer than this: walk; in between: trot
  float repathDistance = 0.5f;    // the target must move this far before the path is asked again

  NavMeshAgent* agent() const { return agent_.Get(); }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  bool FollowPath(const Vector3& goal, Vector3& toward, float& remaining);
  void TryRejoinMesh(const Vector3& position);

  Animal* animal_ = nullptr;
  Ref<NavMeshAgent> agent_;
  Ref<Transform> target_;
  Vector3 lastDestination_{0};
  bool hasDestination_ = false;
  bool arrived_ = false;
  bool following_ = false;  // a target or a point was set and has not been cleared
  bool toPoint_ = false;    // the goal is point_, not target_
  Vector3 point_{0};
  float sinceRejoinAttempt_ = 0;
};

}  // namespace engine
