/*
 * Runs a bare Bullet world and a bare Detour crowd side by side, as a baseline for the cost of a
 * frame. The constructor builds the terrain, loads the navigation mesh, sets up the crowd and then
 * adds a capsule and, where the mesh allows, an agent for each body. Each Frame updates the crowd
 * first, copies the agents' positions to the capsules, and then runs the physics step if one is
 * due. Data flows only from crowd to physics; no collision result goes back to the agents.
 */
#include "bench/FrameFloor.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <btBulletDynamicsCommon.h>
#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <stdexcept>

namespace bench {
namespace {

// The engine's own crowd settings, so that the floor differs from the game only by what lies around it.
constexpr int kQueryNodes = 4096;
// Sizes the crowd at init and caps each agent's radius in Add, so the two have to agree.
constexpr float kMaxAgentRadius = 4;
constexpr float kArrived = 1;

btVector3 ToBt(const engine::Vector3& v) { return {v.x, v.y, v.z}; }

}  // namespace

// capsules, bodies, lift, agents and targets run in parallel: index i is the same FloorBody in all
// five. An agent of -1 has no place in the crowd, but its entry stays so that the indices keep
// matching.
struct FrameFloor::Impl {
  // Bullet
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  // Holds pointers to the four members above, so it is declared after them and destroyed before
  // them.
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  // The terrain shape reads these samples in place instead of copying them, so the vector must
  // outlive the shape and never be resized.
  std::vector<float> heights;
  std::unique_ptr<btHeightfieldTerrainShape> terrainShape;
  std::unique_ptr<btRigidBody> terrain;
  std::vector<std::unique_ptr<btCapsuleShape>> capsules;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  std::vector<float> lift;  // capsule centre above the agent's feet

  // Detour
  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;
  dtCrowd* crowd = nullptr;
  dtQueryFilter filter;
  std::vector<int> agents;
  std::vector<engine::Vector3> targets;
  std::mt19937 random{7};
  float accumulator = 0;

  // The order matters: the crowd needs the loaded mesh, and Add needs the query, the filter and
  // the crowd.
  explicit Impl(const FloorScene& scene) {
    world.setGravity({0, -9.81f, 0});
    AddTerrain(scene);
    LoadMesh(scene.navMesh);
    filter.setIncludeFlags(0xffff);
    filter.setExcludeFlags(0);
    crowd = dtAllocCrowd();
    crowd->init(std::max(static_cast<int>(scene.bodies.size()), 1), kMaxAgentRadius, mesh);
    // Add zeroes the agent parameters, which leaves every agent on avoidance preset 0 and filter
    // 0, the two that are set here.
    dtObstacleAvoidanceParams avoidance = *crowd->getObstacleAvoidanceParams(0);
    avoidance.adaptiveDivs = 5;
    avoidance.adaptiveRings = 2;
    avoidance.adaptiveDepth = 1;
    crowd->setObstacleAvoidanceParams(0, &avoidance);
    *crowd->getEditableFilter(0) = filter;
    for (const FloorBody& body : scene.bodies) Add(body);
  }

  // Members declared after the world are destroyed before it, so the bodies are taken out first;
  // otherwise the world would be left with pointers to freed bodies. The crowd and the query go
  // before the mesh they work on.
  ~Impl() {
    for (auto& body : bodies) world.removeRigidBody(body.get());
    if (terrain) world.removeRigidBody(terrain.get());
    dtFreeCrowd(crowd);
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
  }

  void AddTerrain(const FloorScene& scene) {
    const engine::HeightField& field = scene.terrain;
    heights = field.heights;
    auto [lo, hi] = std::minmax_element(heights.begin(), heights.end());
    // Keeps the height range above zero on flat ground: a field level at 3 gets the range 3 to
    // 3.001.
    float minH = *lo, maxH = std::max(*hi, *lo + 1e-3f);
    terrainShape = std::make_unique<btHeightfieldTerrainShape>(field.samplesX, field.samplesZ, heights.data(), minH,
                                                               maxH, 1, false);
    terrainShape->setLocalScaling(btVector3(field.SpacingX(), 1, field.SpacingZ()));
    btTransform at = btTransform::getIdentity();
    // Bullet centres a height field on the middle of its bounds, while terrainOrigin is a corner.
    // Heights from 2 to 6 therefore put the body 4 above that corner, and half the field's size
    // along x and z.
    at.setOrigin(ToBt(scene.terrainOrigin + engine::Vector3(field.sizeX / 2, (minH + maxH) / 2, field.sizeZ / 2)));
    terrain = std::make_unique<btRigidBody>(0.f, nullptr, terrainShape.get());
    terrain->setWorldTransform(at);
    world.addRigidBody(terrain.get());
  }

  void LoadMesh(const engine::NavMeshBlob& blob) {
    mesh = dtAllocNavMesh();
    dtNavMeshParams params;
    std::memset(&params, 0, sizeof(params));
    std::memcpy(params.orig, blob.origin, sizeof(params.orig));
    params.tileWidth = blob.tileWidth;
    params.tileHeight = blob.tileHeight;
    params.maxTiles = blob.maxTiles;
    params.maxPolys = blob.maxPolysPerTile;
    if (dtStatusFailed(mesh->init(&params))) throw std::runtime_error("floor: navigation mesh parameters");
    for (const auto& tile : blob.tiles) {
      // DT_TILE_FREE_DATA hands the buffer to the mesh, which frees it with Detour's allocator.
      // Each tile is therefore copied into dtAlloc memory, and the blob keeps its own.
      auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(tile.data.size()), DT_ALLOC_PERM));
      std::memcpy(data, tile.data.data(), tile.data.size());
      if (dtStatusFailed(mesh->addTile(data, static_cast<int>(tile.data.size()), DT_TILE_FREE_DATA, 0, nullptr)))
        throw std::runtime_error("floor: navigation mesh tile");
    }
    query = dtAllocNavMeshQuery();
    if (dtStatusFailed(query->init(mesh, kQueryNodes))) throw std::runtime_error("floor: navigation query");
  }

  void Add(const FloorBody& b) {
    // Bullet's capsule height leaves out the round ends: height 1.2 with radius 0.3 gives a
    // straight part of 0.6. A body shorter than its two ends gets 0 and becomes a sphere.
    float straight = std::max(b.capsuleHeight - 2 * b.capsuleRadius, 0.f);
    std::unique_ptr<btCapsuleShape> shape;
    if (b.capsuleAxis == 0)
      shape = std::make_unique<btCapsuleShapeX>(b.capsuleRadius, straight);
    else if (b.capsuleAxis == 2)
      shape = std::make_unique<btCapsuleShapeZ>(b.capsuleRadius, straight);
    else
      shape = std::make_unique<btCapsuleShape>(b.capsuleRadius, straight);
    auto body = std::make_unique<btRigidBody>(0.f, nullptr, shape.get());
    body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    body->setActivationState(DISABLE_DEACTIVATION);
    btTransform at = btTransform::getIdentity();
    // Uses the same 1.4 radii as lift, so Frame keeps the capsule at this height above the agent:
    // 0.42 for a radius of 0.3.
    at.setOrigin(ToBt(b.position + engine::Vector3(0, b.capsuleRadius * 1.4f, 0)));
    body->setWorldTransform(at);
    world.addRigidBody(body.get());
    capsules.push_back(std::move(shape));
    bodies.push_back(std::move(body));
    lift.push_back(b.capsuleRadius * 1.4f);

    dtCrowdAgentParams p;
    std::memset(&p, 0, sizeof(p));
    p.radius = std::clamp(b.agentRadius, 0.01f, kMaxAgentRadius);
    p.height = std::max(b.agentHeight, 0.01f);
    p.maxAcceleration = b.acceleration;
    p.maxSpeed = b.speed;
    p.collisionQueryRange = p.radius * 12;
    p.pathOptimizationRange = p.radius * 30;
    p.separationWeight = 2;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    const float extents[3] = {2, 3, 2};
    float at3[3] = {b.position.x, b.position.y, b.position.z}, onMesh[3];
    dtPolyRef ref = 0;
    query->findNearestPoly(at3, extents, &filter, &ref, onMesh);
    // Without a polygon within the search box there is no agent; the capsule then stays where it
    // was placed and still takes part in the physics.
    int index = ref ? crowd->addAgent(onMesh, &p) : -1;
    agents.push_back(index);
    targets.emplace_back(b.position);
    if (index >= 0) SendSomewhere(agents.size() - 1);
  }

  // When no random point is found the old target stays, so an agent still within kArrived of it
  // tries again on the next frame.
  void SendSomewhere(size_t i) {
    dtPolyRef ref = 0;
    float point[3];
    auto frand = [] { return static_cast<float>(std::rand()) / static_cast<float>(RAND_MAX); };
    if (dtStatusFailed(query->findRandomPoint(&filter, frand, &ref, point)) || !ref) return;
    crowd->requestMoveTarget(agents[i], ref, point);
    targets[i] = {point[0], point[1], point[2]};
  }

  void Frame() {
    constexpr float kFrame = 1.f / 60, kStep = 0.02f;
    crowd->update(kFrame, nullptr);
    for (size_t i = 0; i < agents.size(); ++i) {
      if (agents[i] < 0) continue;
      const dtCrowdAgent* ag = crowd->getAgent(agents[i]);
      engine::Vector3 at(ag->npos[0], ag->npos[1], ag->npos[2]);
      btTransform pose = btTransform::getIdentity();
      pose.setOrigin(ToBt(at + engine::Vector3(0, lift[i], 0)));
      bodies[i]->setWorldTransform(pose);
      if (glm::distance(at, targets[i]) < kArrived) SendSomewhere(i);
    }
    accumulator += kFrame;
    // Physics steps are 0.02 s and frames 1/60 s, so six frames hold five steps: the first frame
    // has none, the next five have one each. The small tolerance keeps rounding from delaying the
    // step that falls exactly due on the sixth.
    while (accumulator + 1e-7f >= kStep) {
      accumulator -= kStep;
      // With 0 substeps Bullet advances by exactly the time given and leaves its own accumulator
      // out, as the loop already does that work.
      world.stepSimulation(kStep, 0, kStep);
    }
  }
};

FrameFloor::FrameFloor(const FloorScene& scene) : impl_(std::make_unique<Impl>(scene)) {}
FrameFloor::~FrameFloor() = default;

void FrameFloor::Frame() { impl_->Frame(); }

int FrameFloor::agentsOnMesh() const {
  return static_cast<int>(std::count_if(impl_->agents.begin(), impl_->agents.end(), [](int i) { return i >= 0; }));
}

int FrameFloor::bodies() const { return static_cast<int>(impl_->bodies.size()); }

}  // namespace bench
