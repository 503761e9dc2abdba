#include "engine/nav/NavigationWorld.h"

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>
#include <unordered_map>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int kQueryNodes = 4096;
constexpr int kInitialCrowdCapacity = 128;
constexpr float kMaxAgentRadius = 4;
// The most frames an agent's time is gathered over before it advances, whatever it asked for.
constexpr int kMostFramesGathered = 8;
constexpr float kInfinity = std::numeric_limits<float>::infinity();
// How far from the mesh an agent may stand when it is placed, and a destination may lie, and still count.
const float kPlacementExtents[3] = {2, 3, 2};
const float kDestinationExtents[3] = {4, 8, 4};

struct NavMeshDeleter {
  void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
  void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
  void operator()(dtCrowd* p) const { dtFreeCrowd(p); }
};
template <class T>
using DetourPtr = std::unique_ptr<T, NavMeshDeleter>;

Vector3 FromDt(const float* v) { return {v[0], v[1], v[2]}; }

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

unsigned short FlagsFor(int areaMask) { return static_cast<unsigned short>(areaMask & 0xffff); }

}  // namespace

struct NavigationWorld::Impl {
  struct Agent {
    AgentParams params;
    Vector3 position{0};
    int crowdIndex = -1;  // -1 while off the mesh
    Vector3 requestedDestination{0};
    bool hasRequest = false;
    bool braking = false;  // within stopping distance (plus braking room) of the current path's end
    int updateEvery = 1;
    int framesGathered = 0;  // Updates since the agent last advanced, this one included
    bool due = false;        // advances in this Update
    float steppedSeconds = 0;
    // The state as last read, until the crowd moves or this agent is changed: a bot asks for its
    // velocity, remaining distance and whether it stands on the mesh several times a frame.
    mutable std::optional<AgentState> state;
  };

  DetourPtr<dtNavMesh> mesh;
  DetourPtr<dtNavMeshQuery> query;
  DetourPtr<dtCrowd> crowd;
  int crowdCapacity = kInitialCrowdCapacity;
  std::uint64_t hash = 0;
  std::unordered_map<AgentId, Agent> agents;
  AgentId nextAgent = 1;
  dtQueryFilter allAreas;
  // The delta times of the last Updates (the latest at updates % kMostFramesGathered), to sum an agent's
  // gathered time from.
  std::array<float, kMostFramesGathered> recentDeltas{};
  std::uint64_t updates = 0;
  // This Update's turns: bit n set when some agent due has gathered n + 1 frames; whether every agent on
  // the mesh goes, with one frame gathered.
  unsigned gatherings = 0;
  bool allDue = true;

  Impl() {
    allAreas.setIncludeFlags(0xffff);
    allAreas.setExcludeFlags(0);
  }

  bool Load(const NavMeshBlob& blob) {
    DropAgentsFromCrowd();
    crowd.reset();
    query.reset();
    mesh.reset();
    hash = 0;
    DetourPtr<dtNavMesh> newMesh(dtAllocNavMesh());
    dtNavMeshParams params;
    std::memset(&params, 0, sizeof(params));
    std::memcpy(params.orig, blob.origin, sizeof(params.orig));
    params.tileWidth = blob.tileWidth;
    params.tileHeight = blob.tileHeight;
    params.maxTiles = blob.maxTiles;
    params.maxPolys = blob.maxPolysPerTile;
    if (!newMesh || dtStatusFailed(newMesh->init(&params))) return LoadFailed("the mesh parameters are invalid");
    for (const auto& tile : blob.tiles) {
      auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(tile.data.size()), DT_ALLOC_PERM));
      if (!data) return LoadFailed("out of memory");
      std::memcpy(data, tile.data.data(), tile.data.size());
      if (dtStatusFailed(newMesh->addTile(data, static_cast<int>(tile.data.size()), DT_TILE_FREE_DATA, 0, nullptr))) {
        dtFree(data);
        return LoadFailed("a tile was rejected");
      }
    }
    DetourPtr<dtNavMeshQuery> newQuery(dtAllocNavMeshQuery());
    if (!newQuery || dtStatusFailed(newQuery->init(newMesh.get(), kQueryNodes))) return LoadFailed("query");
    mesh = std::move(newMesh);
    query = std::move(newQuery);
    hash = blob.inputHash;
    CreateCrowd();
    for (auto& [id, agent] : agents) Place(agent, agent.position);
    return true;
  }

  bool LoadFailed(const char* why) {
    Log::Error(std::string("Navigation mesh could not be loaded: ") + why);
    for (auto& [id, agent] : agents) agent.crowdIndex = -1;
    return false;
  }

  void CreateCrowd() {
    crowd.reset(dtAllocCrowd());
    crowd->init(crowdCapacity, kMaxAgentRadius, mesh.get());
    // Avoidance with fewer samples than Detour's default: plenty for animals, much cheaper for a herd.
    dtObstacleAvoidanceParams avoidance = *crowd->getObstacleAvoidanceParams(0);
    avoidance.adaptiveDivs = 5;
    avoidance.adaptiveRings = 2;
    avoidance.adaptiveDepth = 1;
    crowd->setObstacleAvoidanceParams(0, &avoidance);
    *crowd->getEditableFilter(0) = allAreas;
  }

  // Rebuilds the crowd with room for more agents, carrying every agent over at its place.
  void GrowCrowd() {
    DropAgentsFromCrowd();
    crowdCapacity *= 2;
    CreateCrowd();
    for (auto& [id, agent] : agents) Place(agent, agent.position);
  }

  void DropAgentsFromCrowd() {
    for (auto& [id, agent] : agents) {
      if (agent.crowdIndex >= 0 && crowd) crowd->removeAgent(agent.crowdIndex);
      agent.crowdIndex = -1;
      agent.hasRequest = false;
      agent.state.reset();
    }
  }

  // An agent advanced only every few frames is one nobody watches: it keeps apart from its neighbours and
  // follows its path, but spends nothing on steering round them or on smoothing its path.
  dtCrowdAgentParams CrowdParams(const Agent& agent) const {
    dtCrowdAgentParams c = CrowdParams(agent.params);
    if (agent.updateEvery > 1) c.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_SEPARATION;
    return c;
  }

  dtCrowdAgentParams CrowdParams(const AgentParams& p) const {
    dtCrowdAgentParams c;
    std::memset(&c, 0, sizeof(c));
    c.radius = std::clamp(p.radius, 0.01f, kMaxAgentRadius);
    c.height = std::max(p.height, 0.01f);
    c.maxAcceleration = std::max(p.acceleration, 0.f);
    c.maxSpeed = p.stopped ? 0.f : std::max(p.speed, 0.f);
    c.collisionQueryRange = c.radius * 12;
    c.pathOptimizationRange = c.radius * 30;
    c.separationWeight = 2;
    c.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    c.obstacleAvoidanceType = 0;
    c.queryFilterType = 0;
    return c;
  }

  bool Nearest(const Vector3& point, const float* extents, const dtQueryFilter& filter, dtPolyRef& ref,
               Vector3& nearest) const {
    if (!query) return false;
    float p[3] = {point.x, point.y, point.z}, out[3];
    ref = 0;
    if (dtStatusFailed(query->findNearestPoly(p, extents, &filter, &ref, out)) || !ref) return false;
    nearest = FromDt(out);
    return true;
  }

  // Puts the agent into the crowd at the mesh point nearest to position, or leaves it off the mesh.
  bool Place(Agent& agent, const Vector3& position) {
    agent.state.reset();
    if (agent.crowdIndex >= 0) crowd->removeAgent(agent.crowdIndex);
    agent.crowdIndex = -1;
    agent.hasRequest = false;
    agent.braking = false;
    agent.position = position;
    dtPolyRef ref;
    Vector3 onMesh;
    if (!crowd || !Finite(position) || !Nearest(position, kPlacementExtents, allAreas, ref, onMesh)) return false;
    dtCrowdAgentParams params = CrowdParams(agent);
    int index = crowd->addAgent(&onMesh.x, &params);
    if (index < 0) {
      GrowCrowd();
      return agent.crowdIndex >= 0;
    }
    agent.crowdIndex = index;
    agent.position = onMesh;
    return true;
  }

  Agent* Find(AgentId id) {
    auto it = agents.find(id);
    return it == agents.end() ? nullptr : &it->second;
  }
  const Agent* Find(AgentId id) const {
    auto it = agents.find(id);
    return it == agents.end() ? nullptr : &it->second;
  }

  static bool Pending(const dtCrowdAgent& ag) {
    return ag.targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
           ag.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           ag.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
  }

  static float RemainingAlongCorners(const dtCrowdAgent& ag) {
    Vector3 previous = FromDt(ag.npos);
    float distance = 0;
    for (int i = 0; i < ag.ncorners; ++i) {
      Vector3 corner = FromDt(&ag.cornerVerts[i * 3]);
      distance += glm::distance(previous, corner);
      previous = corner;
    }
    bool reachesEnd = ag.ncorners > 0 && (ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END);
    if (!reachesEnd) distance += glm::distance(previous, FromDt(ag.corridor.getTarget()));
    return distance;
  }

  AgentState StateOf(const Agent& agent) const {
    AgentState s;
    s.position = agent.position;
    if (agent.crowdIndex < 0) {
      s.remainingDistance = kInfinity;
      return s;
    }
    const dtCrowdAgent& ag = *crowd->getAgent(agent.crowdIndex);
    s.onNavMesh = ag.state == DT_CROWDAGENT_STATE_WALKING;
    s.position = FromDt(ag.npos);
    s.velocity = FromDt(ag.vel);
    s.desiredVelocity = FromDt(ag.dvel);
    s.steeringTarget = ag.ncorners > 0 ? FromDt(ag.cornerVerts) : s.position;
    if (Pending(ag) || (agent.hasRequest && ag.targetState == DT_CROWDAGENT_TARGET_NONE)) {
      s.pathPending = true;
      s.remainingDistance = glm::distance(s.position, agent.requestedDestination);
      s.steeringTarget = agent.requestedDestination;
    } else if (ag.targetState == DT_CROWDAGENT_TARGET_VALID) {
      s.hasPath = true;
      s.remainingDistance = RemainingAlongCorners(ag);
    }
    return s;
  }

  // Brakes agents early enough to halt at their stopping distance. Once braking for a path, an agent keeps
  // braking until it gets a new destination, so it does not creep forward as its speed drops.
  void ApplyStoppingDistances() {
    for (auto& [id, agent] : agents) {
      if (agent.crowdIndex < 0 || !agent.due) continue;  // one waiting for its turn has not moved
      const dtCrowdAgent& ag = *crowd->getAgent(agent.crowdIndex);
      if (ag.targetState != DT_CROWDAGENT_TARGET_VALID || agent.params.stoppingDistance <= 0) {
        agent.braking = false;
      } else if (!agent.braking) {
        float speed = dtVlen(ag.vel), accel = std::max(agent.params.acceleration, 0.01f);
        float brakingRoom = speed * speed / (2 * accel);
        agent.braking = RemainingAlongCorners(ag) <= agent.params.stoppingDistance + brakingRoom;
      }
      float wanted = agent.params.stopped || agent.braking ? 0.f : std::max(agent.params.speed, 0.f);
      if (ag.params.maxSpeed != wanted) {
        dtCrowdAgentParams params = CrowdParams(agent);
        params.maxSpeed = wanted;
        crowd->updateAgentParameters(agent.crowdIndex, &params);
      }
    }
  }

  // Whether the agent advances this Update: every frame, or on its own turn among every updateEvery
  // frames (spread by id), or once its time has gathered over the most frames allowed. An agent waiting
  // for its path goes every frame until the path comes: the crowd's path queue keeps a finished path for
  // only a few updates, and one set aside then would lose it and ask again and again.
  bool Due(AgentId id, const Agent& agent) const {
    return agent.updateEvery <= 1 || agent.framesGathered >= kMostFramesGathered ||
           (updates + id) % static_cast<std::uint64_t>(agent.updateEvery) == 0 ||
           Pending(*crowd->getAgent(agent.crowdIndex));
  }

  float GatheredSeconds(int frames) const {
    float seconds = 0;
    for (int i = 0; i < frames; ++i) seconds += recentDeltas[(updates - i) % kMostFramesGathered];
    return seconds;
  }

  // Counts the Update for every agent and marks the ones whose turn it is.
  void MarkDue(float dt) {
    ++updates;
    recentDeltas[updates % kMostFramesGathered] = dt;
    gatherings = 0;
    allDue = true;
    for (auto& [id, agent] : agents) {
      agent.steppedSeconds = 0;
      if (agent.crowdIndex < 0) continue;
      agent.framesGathered = std::min(agent.framesGathered + 1, kMostFramesGathered);
      agent.due = Due(id, agent);
      if (!agent.due) {
        allDue = false;
        continue;
      }
      gatherings |= 1u << (agent.framesGathered - 1);
      allDue = allDue && agent.framesGathered == 1;
    }
  }

  // Advances the agents whose turn it is. When every agent advances every frame, that is one crowd update
  // of them all. Otherwise one crowd update for each number of frames gathered among the agents due, with
  // the crowd holding only those agents while it runs (the rest are set aside, then put back).
  void StepCrowd(float dt) {
    if (allDue) {
      crowd->update(dt, nullptr);
      for (auto& [id, agent] : agents)
        if (agent.crowdIndex >= 0) agent.steppedSeconds = dt, agent.framesGathered = 0;
      return;
    }
    for (int frames = 1; frames <= kMostFramesGathered; ++frames) {
      if (!(gatherings & (1u << (frames - 1)))) continue;
      for (auto& [id, agent] : agents)
        if (agent.crowdIndex >= 0)
          crowd->getEditableAgent(agent.crowdIndex)->active = agent.due && agent.framesGathered == frames;
      const float seconds = GatheredSeconds(frames);
      crowd->update(seconds, nullptr);
      for (auto& [id, agent] : agents) {
        if (agent.crowdIndex < 0 || !crowd->getAgent(agent.crowdIndex)->active) continue;
        agent.steppedSeconds = seconds;
        agent.framesGathered = 0;
      }
    }
    for (auto& [id, agent] : agents)
      if (agent.crowdIndex >= 0) crowd->getEditableAgent(agent.crowdIndex)->active = true;
  }
};

NavigationWorld::NavigationWorld() : impl_(std::make_unique<Impl>()) {}
NavigationWorld::~NavigationWorld() { impl_->DropAgentsFromCrowd(); }

bool NavigationWorld::Load(const NavMeshBlob& blob) { return impl_->Load(blob); }

void NavigationWorld::Clear() {
  impl_->DropAgentsFromCrowd();
  impl_->crowd.reset();
  impl_->query.reset();
  impl_->mesh.reset();
  impl_->hash = 0;
}

bool NavigationWorld::HasMesh() const { return impl_->mesh != nullptr; }
std::uint64_t NavigationWorld::LoadedInputHash() const { return impl_->hash; }

NavSampleResult NavigationWorld::SamplePosition(const Vector3& point, float maxDistance, int areaMask) const {
  NavSampleResult result;
  if (!Finite(point) || !(maxDistance >= 0) || FlagsFor(areaMask) == 0) {
    result.status = NavQueryStatus::InvalidArgument;
    return result;
  }
  if (!impl_->query) return result;  // NoNavMesh
  dtQueryFilter filter;
  filter.setIncludeFlags(FlagsFor(areaMask));
  float d = std::min(maxDistance, 1e5f);
  const float extents[3] = {d, d, d};
  dtPolyRef ref;
  Vector3 nearest;
  result.status = NavQueryStatus::NotFound;
  if (!impl_->Nearest(point, extents, filter, ref, nearest)) return result;
  float distance = glm::distance(point, nearest);
  if (distance > maxDistance) return result;
  unsigned char area = 0;
  impl_->mesh->getPolyArea(ref, &area);
  result.status = NavQueryStatus::Found;
  result.position = nearest;
  result.distance = distance;
  result.area = area;
  return result;
}

NavigationWorld::AgentId NavigationWorld::AddAgent(const Vector3& position, const AgentParams& params) {
  AgentId id = impl_->nextAgent++;
  Impl::Agent& agent = impl_->agents[id];
  agent.params = params;
  impl_->Place(agent, position);
  return id;
}

void NavigationWorld::RemoveAgent(AgentId id) {
  Impl::Agent* agent = impl_->Find(id);
  if (!agent) return;
  if (agent->crowdIndex >= 0) impl_->crowd->removeAgent(agent->crowdIndex);
  impl_->agents.erase(id);
}

bool NavigationWorld::HasAgent(AgentId id) const { return impl_->Find(id) != nullptr; }

bool NavigationWorld::Warp(AgentId id, const Vector3& position) {
  Impl::Agent* agent = impl_->Find(id);
  return agent && impl_->Place(*agent, position);
}

void NavigationWorld::SetNextPosition(AgentId id, const Vector3& position) {
  Impl::Agent* agent = impl_->Find(id);
  if (!agent || !Finite(position)) return;
  agent->state.reset();
  if (agent->crowdIndex < 0) {
    agent->position = position;
    return;
  }
  dtCrowdAgent* ag = impl_->crowd->getEditableAgent(agent->crowdIndex);
  ag->corridor.movePosition(&position.x, impl_->query.get(), impl_->crowd->getFilter(0));
  dtVcopy(ag->npos, ag->corridor.getPos());
  agent->position = FromDt(ag->npos);
}

bool NavigationWorld::SetDestination(AgentId id, const Vector3& destination) {
  Impl::Agent* agent = impl_->Find(id);
  if (!agent || agent->crowdIndex < 0 || !Finite(destination)) return false;
  dtPolyRef ref;
  Vector3 target;
  if (!impl_->Nearest(destination, kDestinationExtents, impl_->allAreas, ref, target)) return false;
  agent->state.reset();
  if (!impl_->crowd->requestMoveTarget(agent->crowdIndex, ref, &target.x)) return false;
  agent->requestedDestination = target;
  agent->hasRequest = true;
  agent->braking = false;
  return true;
}

void NavigationWorld::ResetPath(AgentId id) {
  Impl::Agent* agent = impl_->Find(id);
  if (!agent || agent->crowdIndex < 0) return;
  agent->state.reset();
  impl_->crowd->resetMoveTarget(agent->crowdIndex);
  agent->hasRequest = false;
  agent->braking = false;
}

void NavigationWorld::SetParams(AgentId id, const AgentParams& params) {
  Impl::Agent* agent = impl_->Find(id);
  if (!agent) return;
  agent->state.reset();
  agent->params = params;
  if (agent->crowdIndex < 0) return;
  dtCrowdAgentParams crowdParams = impl_->CrowdParams(*agent);
  impl_->crowd->updateAgentParameters(agent->crowdIndex, &crowdParams);
}

NavigationWorld::AgentParams NavigationWorld::Params(AgentId id) const {
  const Impl::Agent* agent = impl_->Find(id);
  return agent ? agent->params : AgentParams{};
}

NavigationWorld::AgentState NavigationWorld::State(AgentId id) const {
  const Impl::Agent* agent = impl_->Find(id);
  if (!agent) {
    AgentState none;
    none.remainingDistance = kInfinity;
    return none;
  }
  if (!agent->state) agent->state = impl_->StateOf(*agent);
  return *agent->state;
}

size_t NavigationWorld::AgentCount() const { return impl_->agents.size(); }

void NavigationWorld::SetUpdateEvery(AgentId id, int frames) {
  Impl::Agent* agent = impl_->Find(id);
  if (!agent) return;
  frames = std::clamp(frames, 1, kMostFramesGathered);
  if (frames == agent->updateEvery) return;
  agent->updateEvery = frames;
  if (agent->crowdIndex < 0) return;
  // The crowd's options follow (see CrowdParams); the speed the agent brakes to is kept.
  dtCrowdAgentParams params = impl_->CrowdParams(*agent);
  params.maxSpeed = impl_->crowd->getAgent(agent->crowdIndex)->params.maxSpeed;
  impl_->crowd->updateAgentParameters(agent->crowdIndex, &params);
}

float NavigationWorld::SteppedSeconds(AgentId id) const {
  const Impl::Agent* agent = impl_->Find(id);
  return agent ? agent->steppedSeconds : 0.f;
}

NavigationWorld::Step NavigationWorld::LastStep(AgentId id) const {
  Step step;
  const Impl::Agent* agent = impl_->Find(id);
  if (!agent) return step;
  step.seconds = agent->steppedSeconds;
  step.position = agent->position;
  if (agent->crowdIndex < 0) return step;
  const dtCrowdAgent& ag = *impl_->crowd->getAgent(agent->crowdIndex);
  step.onNavMesh = ag.state == DT_CROWDAGENT_STATE_WALKING;
  step.position = FromDt(ag.npos);
  step.velocity = FromDt(ag.vel);
  return step;
}

void NavigationWorld::Update(float dt) {
  if (!impl_->crowd || dt <= 0) return;
  impl_->MarkDue(dt);
  impl_->ApplyStoppingDistances();
  impl_->StepCrowd(dt);
  for (auto& [id, agent] : impl_->agents) {
    if (agent.crowdIndex < 0 || agent.steppedSeconds <= 0) continue;
    agent.state.reset();
    const dtCrowdAgent& ag = *impl_->crowd->getAgent(agent.crowdIndex);
    agent.position = FromDt(ag.npos);
    if (ag.targetState != DT_CROWDAGENT_TARGET_NONE && !Impl::Pending(ag)) agent.hasRequest = false;
  }
}

}  // namespace engine
