#pragma once
#include <filesystem>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/nav/NavMeshCache.h"
#include "engine/nav/NavigationWorld.h"

namespace engine {

class NavMeshAgent;

// The navigation of one engine. When a scene finishes loading, the mesh is baked (or read from the bake
// cache) from the loaded scenes' static ground: every enabled TerrainCollider, every enabled static solid
// BoxCollider as an obstacle (both on layers in bakeLayers), and every NavMeshModifierVolume. A system
// created while scenes are already loaded bakes at its first use. After each frame's Update and routines
// the agents advance by the scaled delta time and move their transforms.
class NavigationSystem final : public EngineSystem {
 public:
  NavigationSystem();
  ~NavigationSystem() override;

  // The current engine's navigation, created on first use; null without an engine.
  static NavigationSystem* Current();

  NavigationWorld& world();
  void AfterUpdate(float deltaTime) override;

  // Bakes the loaded scenes now. Returns where the mesh came from; Failed leaves no mesh.
  NavMeshCache::Source BakeLoadedScenes();
  NavMeshCache::Source Bake(const NavMeshBuildInput& input);
  static NavMeshBuildInput GatherSceneInput(int layerMask);

  // Bakes are cached in this folder; an empty path turns caching off. Default: "navmesh" in the data folder.
  void SetCacheFolder(std::filesystem::path folder) { cacheFolder_ = std::move(folder), cacheFolderSet_ = true; }
  NavMeshBuildSettings settings;
  int bakeLayers = ~0;
  bool bakeOnSceneLoad = true;

  NavigationWorld::AgentId Register(NavMeshAgent* agent, const Vector3& position,
                                    const NavigationWorld::AgentParams& params);
  void Unregister(NavMeshAgent* agent, NavigationWorld::AgentId id);

 private:
  void BakeIfNeeded();
  std::filesystem::path CacheFolder() const;
  void MoveTransforms();

  NavigationWorld world_;
  std::vector<NavMeshAgent*> agents_;
  std::vector<NavMeshAgent*> movingAgents_;
  std::filesystem::path cacheFolder_;
  bool cacheFolderSet_ = false;
  bool needsBake_ = true;
  bool baking_ = false;
  Event<Scene*, LoadSceneMode>::Token sceneLoadedToken_ = 0;
};

}  // namespace engine
