#pragma once
#include <limits>

#include "engine/core/Component.h"
#include "engine/nav/NavigationWorld.h"

namespace engine {

class NavigationSystem;

// Walks its object over the navigation mesh. The agent joins the mesh when enabled, at the nearest mesh
// point to its transform (or stays off the mesh if none is near; see isOnNavMesh). Each frame, after Update,
// it advances and, with updatePosition on, sets its transform's position (mesh point + baseOffset up); with
// updateRotation on it turns the transform toward its velocity at angularSpeed. Moving the transform from
// code does not move the agent: use Warp, or SetNextPosition when something else drives the body.
//
// Units: metres, metres per second (speed, velocity), metres per second squared (acceleration), degrees
// per second (angularSpeed).
class NavMeshAgent : public Component {
 public:
  // Asks for a path to the mesh point nearest target; the path is ready after the next navigation update
  // (pathPending until then). False when the agent is off the mesh or nothing of the mesh is near target.
  bool SetDestination(const Vector3& target);
  Vector3 destination() const { return destination_; }
  void ResetPath();
  // Places the agent at the nearest mesh point (dropping its path); false and off the mesh when none is near.
  bool Warp(const Vector3& position);

  float speed() const { return params_.speed; }
  void SetSpeed(float speed);
  float acceleration() const { return params_.acceleration; }
  void SetAcceleration(float acceleration);
  float angularSpeed() const { return angularSpeed_; }
  void SetAngularSpeed(float degreesPerSecond) { angularSpeed_ = degreesPerSecond; }
  float stoppingDistance() const { return params_.stoppingDistance; }
  void SetStoppingDistance(float distance);
  float radius() const { return params_.radius; }
  void SetRadius(float radius);
  float height() const { return params_.height; }
  void SetHeight(float height);
  float baseOffset() const { return baseOffset_; }
  void SetBaseOffset(float offset) { baseOffset_ = offset; }
  // A stopped agent keeps its path and brakes to a halt.
  bool isStopped() const { return params_.stopped; }
  void SetIsStopped(bool stopped);

  // Along the path to its end. While the path is pending: the straight distance to the destination.
  // 0 without a path; infinity when the agent is disabled or off the mesh.
  float remainingDistance() const;
  Vector3 velocity() const;
  Vector3 desiredVelocity() const;
  Vector3 steeringTarget() const;
  bool hasPath() const;
  bool pathPending() const;
  bool isOnNavMesh() const;

  bool updatePosition() const { return updatePosition_; }
  void SetUpdatePosition(bool update) { updatePosition_ = update; }
  bool updateRotation() const { return updateRotation_; }
  void SetUpdateRotation(bool update) { updateRotation_ = update; }
  // The agent's own position on the mesh (without baseOffset).
  Vector3 nextPosition() const;
  // Slides the agent along the mesh toward position, for agents whose body moves by other means.
  void SetNextPosition(const Vector3& position);

  // For an agent nobody is watching: it advances (and moves its transform) only every `frames`-th frame,
  // over the time gathered since, and meanwhile makes way only for agents doing the same, by keeping apart
  // rather than steering round them. 1 (the default) is every frame.
  int updateEvery() const { return updateEvery_; }
  void SetUpdateEvery(int frames);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavigationSystem;
  NavigationWorld::AgentState State() const;
  NavigationWorld* World() const;
  void PushParams();

  NavigationWorld::AgentId id_ = 0;
  NavigationWorld::AgentParams params_;
  float angularSpeed_ = 120;
  float baseOffset_ = 0;
  bool updatePosition_ = true;
  bool updateRotation_ = true;
  int updateEvery_ = 1;
  Vector3 destination_{0};
};

}  // namespace engine
