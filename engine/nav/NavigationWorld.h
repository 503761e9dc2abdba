#pragma once
#include <cstdint>
#include <limits>
#include <memory>

#include "engine/core/Math.h"
#include "engine/nav/NavMeshBlob.h"
#include "engine/nav/NavMeshBuildInput.h"

namespace engine {

enum class NavQueryStatus {
  Found,            // a point on the mesh within the distance asked for
  NotFound,         // the mesh exists but nothing of the masked areas lies within the distance
  NoNavMesh,        // no mesh is loaded (headless scene without a bake, or a failed bake)
  InvalidArgument,  // negative distance, NaN point, empty area mask
};

struct NavSampleResult {
  NavQueryStatus status = NavQueryStatus::NoNavMesh;
  // The mesh point when Found. Otherwise infinite, so that code sending an agent there without checking
  // the status gets a refused SetDestination instead of a walk to the world origin.
  Vector3 position{std::numeric_limits<float>::infinity()};
  float distance = 0;  // from the queried point to position
  int area = 0;
  bool Found() const { return status == NavQueryStatus::Found; }
};

// The navigation mesh of one engine and the agents walking on it (Detour and DetourCrowd underneath).
//
// Contract:
// - Units are metres, seconds, metres per second; angles are not handled here (agents' turning is the
//   NavMeshAgent component's).
// - Everything runs on the main thread. Positions, velocities and distances read back reflect the last
//   Update; the engine calls Update once per frame with the frame's scaled delta time.
// - An agent exists from AddAgent until RemoveAgent whether or not it stands on the mesh. It is on the mesh
//   when a mesh is loaded and its position was within reach of a polygon when it was added, warped or the
//   mesh was loaded; otherwise it stays where it is, does not move, and path calls fail.
// - Without a mesh every query answers NoNavMesh and every agent is off the mesh. Loading a mesh re-places
//   all agents at their current positions (paths are dropped).
class NavigationWorld {
 public:
  using AgentId = std::uint32_t;  // 0 is never an agent

  struct AgentParams {
    float radius = 0.5f;
    float height = 2;
    float speed = 3.5f;          // top speed
    float acceleration = 8;      // change of velocity per second
    float stoppingDistance = 0;  // the agent brakes once this close to the end of its path
    bool stopped = false;        // keeps the path but brakes to a halt
  };

  struct AgentState {
    Vector3 position{0};  // on the mesh surface when on the mesh
    Vector3 velocity{0};
    Vector3 desiredVelocity{0};  // where the agent wants to go this frame, before acceleration limits
    Vector3 steeringTarget{0};   // next corner of the path (the destination when the path is straight)
    bool onNavMesh = false;
    bool hasPath = false;
    bool pathPending = false;  // a destination was requested and its path is not computed yet
    // Along the path to its end; while the path is pending, the straight distance to the destination;
    // 0 with no path; infinity off the mesh.
    float remainingDistance = 0;
  };

  NavigationWorld();
  ~NavigationWorld();
  NavigationWorld(const NavigationWorld&) = delete;
  NavigationWorld& operator=(const NavigationWorld&) = delete;

  // Replaces the mesh. Returns false (and keeps no mesh) when the data does not form a valid mesh.
  bool Load(const NavMeshBlob& blob);
  void Clear();
  bool HasMesh() const;
  std::uint64_t LoadedInputHash() const;  // 0 without a mesh

  // Nearest point of the mesh within maxDistance of point, on an area in areaMask (bit n = area n).
  NavSampleResult SamplePosition(const Vector3& point, float maxDistance, int areaMask) const;

  AgentId AddAgent(const Vector3& position, const AgentParams& params);
  void RemoveAgent(AgentId agent);
  bool HasAgent(AgentId agent) const;
  // Places the agent at the nearest mesh point and drops its path. False (agent off the mesh, left where
  // asked) when no mesh point is near.
  bool Warp(AgentId agent, const Vector3& position);
  // Moves the agent along the mesh surface toward position, as far as walkable ground allows, keeping
  // its path (for agents whose body is moved by something else).
  void SetNextPosition(AgentId agent, const Vector3& position);
  // Requests a path to the mesh point nearest destination. False when the agent is off the mesh or no
  // mesh point is near the destination; the old path is then kept.
  bool SetDestination(AgentId agent, const Vector3& destination);
  void ResetPath(AgentId agent);
  void SetParams(AgentId agent, const AgentParams& params);
  AgentParams Params(AgentId agent) const;
  AgentState State(AgentId agent) const;
  size_t AgentCount() const;

  // An agent nobody is watching may advance only every `frames`-th Update, over the time gathered since
  // (1, the default: every Update). Such agents take their turns on different frames, and while they
  // advance they make way only for one another, by keeping apart rather than steering round (cheaper).
  void SetUpdateEvery(AgentId agent, int frames);
  // Seconds the last Update advanced the agent: its delta time, the time gathered for an agent whose turn
  // it was, 0 for one still waiting for its turn.
  float SteppedSeconds(AgentId agent) const;
  // Where the last Update left the agent, for moving its transform: the part of State the move needs, read
  // straight from the crowd (State works out the path's remaining length too).
  struct Step {
    float seconds = 0;  // SteppedSeconds
    bool onNavMesh = false;
    Vector3 position{0}, velocity{0};
  };
  Step LastStep(AgentId agent) const;

  void Update(float dt);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
