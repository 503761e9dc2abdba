/*
 * Flattens the loaded scenes and then the persistent one into a list of non-owning pointers,
 * skipping null scenes and objects already being destroyed.
 */
#include "publisher/ZevSceneObjects.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

std::vector<engine::GameObject*> ZevAllSceneObjects() {
  std::vector<engine::GameObject*> all;
  engine::Engine& engine = engine::Engine::Get();
  auto collect = [&](const engine::Scene* scene) {
    if (!scene) return;
    for (const auto& object : scene->objects())
      if (!object->IsBeingDestroyed()) all.push_back(object.get());
  };
  for (const auto& scene : engine.LoadedScenes()) collect(scene.get());
  collect(engine.PersistentScene());
  return all;
}
