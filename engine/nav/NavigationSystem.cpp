/*
 * Turns the loaded scenes into bake input, gets a mesh for it from the cache or straight from the
 * builder, and loads that into the navigation world. A scene load starts this, and so does the
 * first use of the world or the first frame if no bake has run yet. Each frame the world then
 * advances its agents, and their steps are copied to the transforms. Agents registered before
 * there is a mesh stay in the world off the mesh, and loading one places them.
 */
#include "engine/nav/NavigationSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshModifierVolume.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/platform/DataFolder.h"

namespace engine {
namespace {

// Layer n is bit n of the mask: mask 5 (binary 101) takes layers 0 and 2.
bool OnLayer(const Component* c, int mask) { return (mask >> c->gameObject()->layer()) & 1; }

void AddTerrains(NavMeshBuildInput& input, int layerMask) {
  for (TerrainCollider* terrain : GameObject::FindObjectsOfType<TerrainCollider>()) {
    if (!terrain->enabled() || !OnLayer(terrain, layerMask) || !terrain->heightField().IsValid()) continue;
    NavMeshBuildInput::Terrain t;
    t.field = terrain->heightField();
    float scale = terrain->transform()->lossyScale().y;
    // The vertical scale goes into the heights themselves: at scale 2 a height of 3 is baked as 6.
    for (float& h : t.field.heights) h *= scale;
    t.origin = terrain->transform()->TransformPoint(terrain->center());
    input.terrains.push_back(std::move(t));
  }
}

void AddObstacles(NavMeshBuildInput& input, int layerMask) {
  for (BoxCollider* box : GameObject::FindObjectsOfType<BoxCollider>()) {
    if (!box->enabled() || box->isTrigger() || !OnLayer(box, layerMask)) continue;
    if (box->GetComponentInParent<Rigidbody>()) continue;  // moving things are not part of the ground
    const Transform* t = box->transform();
    // Obstacles take half extents, and abs keeps them positive under a mirrored scale: size 2 at
    // scale -3 gives 3.
    input.obstacles.push_back(
        {t->TransformPoint(box->center()), glm::abs(box->size() * t->lossyScale()) * 0.5f, t->rotation()});
  }
}

void AddAreaVolumes(NavMeshBuildInput& input) {
  for (NavMeshModifierVolume* volume : GameObject::FindObjectsOfType<NavMeshModifierVolume>()) {
    if (!volume->enabled()) continue;
    // With abs, c - half stays the lower corner even for a negative size: center 10 and size -4
    // span 8 to 12.
    Vector3 c = volume->transform()->position() + volume->center, half = glm::abs(volume->size) * 0.5f;
    input.areas.push_back({c - half, c + half, volume->area});
  }
}

}  // namespace

NavigationSystem::NavigationSystem() {
  if (Engine::Current())
    sceneLoadedToken_ = SceneManager::sceneLoaded().Add([this](Scene*, LoadSceneMode) {
      if (bakeOnSceneLoad) BakeLoadedScenes();
    });
}

NavigationSystem::~NavigationSystem() {
  // The handler captured this, so it must leave the event before the system is gone. A zero token
  // means the constructor found no engine to subscribe with.
  if (Engine::Current() && sceneLoadedToken_) SceneManager::sceneLoaded().Remove(sceneLoadedToken_);
}

NavigationSystem* NavigationSystem::Current() {
  Engine* engine = Engine::Current();
  return engine ? engine->FindSystem<NavigationSystem>() : nullptr;
}

NavigationWorld& NavigationSystem::world() {
  BakeIfNeeded();
  return world_;
}

void NavigationSystem::BakeIfNeeded() {
  if (needsBake_ && bakeOnSceneLoad && !baking_) BakeLoadedScenes();
}

NavMeshBuildInput NavigationSystem::GatherSceneInput(int layerMask) {
  NavMeshBuildInput input;
  AddTerrains(input, layerMask);
  AddObstacles(input, layerMask);
  // Volumes count on any layer; the mask filters colliders only.
  AddAreaVolumes(input);
  return input;
}

NavMeshCache::Source NavigationSystem::BakeLoadedScenes() { return Bake(GatherSceneInput(bakeLayers)); }

std::filesystem::path NavigationSystem::CacheFolder() const {
  if (cacheFolderSet_) return cacheFolder_;
  return std::filesystem::path(DataFolder::Path()) / "navmesh";
}

NavMeshCache::Source NavigationSystem::Bake(const NavMeshBuildInput& input) {
  // Cleared before the outcome is known, so a scene without ground is not gathered again every
  // frame. Nothing sets it back; later bakes come from scene loads or direct calls.
  needsBake_ = false;
  baking_ = true;
  NavMeshCache::Result result;
  if (input.Empty()) {
    result.source = NavMeshCache::Source::Failed;  // no ground: a scene without navigation
  } else if (std::filesystem::path folder = CacheFolder(); folder.empty()) {
    result.blob = NavMeshBuilder::Build(input, settings);
    result.source = result.blob ? NavMeshCache::Source::Baked : NavMeshCache::Source::Failed;
  } else {
    result = NavMeshCache(folder).LoadOrBake(input, settings);
  }
  baking_ = false;
  if (result.blob && world_.Load(*result.blob)) return result.source;
  // Without a new blob the previous mesh would still be loaded, and agents would go on walking
  // ground that no longer matches the scenes. Clear keeps the agents, off the mesh, for the next
  // load.
  world_.Clear();
  return NavMeshCache::Source::Failed;
}

// Joining does not trigger a bake: agents enabled while a scene is being built wait for the scene's bake,
// which places them.
NavigationWorld::AgentId NavigationSystem::Register(NavMeshAgent* agent, const Vector3& position,
                                                    const NavigationWorld::AgentParams& params) {
  // Listed once even if registered again, or MoveTransforms would turn it twice in a frame.
  if (std::find(agents_.begin(), agents_.end(), agent) == agents_.end()) agents_.push_back(agent);
  const NavigationWorld::AgentId id = world_.AddAgent(position, params);
  world_.SetUpdateEvery(id, agent->updateEvery_);
  return id;
}

void NavigationSystem::Unregister(NavMeshAgent* agent, NavigationWorld::AgentId id) {
  std::erase(agents_, agent);
  world_.RemoveAgent(id);
}

void NavigationSystem::AfterUpdate(float deltaTime) {
  // An owed bake comes first so that this frame's step already runs on the mesh; the transforms
  // come last because they read that step.
  BakeIfNeeded();
  world_.Update(deltaTime);
  MoveTransforms();
}

void NavigationSystem::MoveTransforms() {
  // Moved through a copy (kept between frames, so no allocation): a moved transform may reach code that
  // adds or removes agents.
  movingAgents_.assign(agents_.begin(), agents_.end());
  // An agent still waiting for its turn (see NavMeshAgent::SetUpdateEvery) stays where it was.
  for (NavMeshAgent* agent : movingAgents_) {
    const NavigationWorld::Step s = world_.LastStep(agent->id_);
    const float stepped = s.seconds;
    if (stepped <= 0 || !s.onNavMesh) continue;
    Transform* t = agent->transform();
    if (agent->updatePosition_) t->SetPosition(s.position + Vector3(0, agent->baseOffset_, 0));
    Vector3 flat = math::Flat(s.velocity);
    // At a crawl the direction of the velocity says little, so the agent keeps its facing.
    if (agent->updateRotation_ && glm::length(flat) > 0.1f) {
      Quaternion facing = math::LookRotation(flat);
      // The turn is limited by the time the agent really advanced, not by the frame's: at angular
      // speed 120, a step of 0.05 seconds allows 6. One that moves every few frames so turns at
      // the same rate as the others.
      t->SetRotation(math::RotateTowards(t->rotation(), facing, agent->angularSpeed_ * stepped));
    }
  }
}

}  // namespace engine
