#pragma once
// The least a frame of the open world can cost: bare Bullet and a bare Detour crowd, nothing of the engine
// or the game around them. One kinematic capsule a body on the game's own terrain, stepped at 50 Hz, and a
// crowd agent a body on the game's own navigation mesh, updated every 60 Hz frame; each capsule follows its
// agent, and an agent that arrives is sent to a random point of the mesh, as a wandering animal is.
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/nav/NavMeshBlob.h"
#include "engine/physics/HeightField.h"

namespace bench {

struct FloorBody {
  engine::Vector3 position{0};
  float capsuleRadius = 0.3f, capsuleHeight = 1.2f;  // lying along z, as the animals' bodies do
  int capsuleAxis = 2;
  float agentRadius = 0.3f, agentHeight = 1, speed = 2, acceleration = 12, stoppingDistance = 0.3f;
};

// What the floor is made of, read off a running game scene.
struct FloorScene {
  engine::HeightField terrain;
  engine::Vector3 terrainOrigin{0};  // the height field's origin corner
  engine::NavMeshBlob navMesh;
  std::vector<FloorBody> bodies;
};

class FrameFloor {
 public:
  explicit FrameFloor(const FloorScene& scene);
  ~FrameFloor();
  FrameFloor(const FrameFloor&) = delete;

  void Frame();  // one 60 Hz frame: the crowd, then the physics steps due

  int agentsOnMesh() const;
  int bodies() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace bench
