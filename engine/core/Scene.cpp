/*
 * Queues scene loads and unloads, and carries them out later when Process walks the queue from the
 * front. Load calls check the scene against a process-wide registry at once, then append a Request
 * to the engine's queue. ProcessRequest builds the scene step by step, and Activate puts it into
 * use, unloading the others first in Single mode. The request and its caller share an
 * AsyncOperation, through which progress, completion and permission to activate pass.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

// Returns a snapshot in the order of objects_, so a caller can destroy or reparent objects while
// walking the result.
std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> roots;
  for (auto& o : objects_)
    if (!o->transform()->parent()) roots.push_back(o.get());
  return roots;
}

std::vector<SceneManager::Definition>& SceneManager::Registry() {
  // Built on first use, so scenes can be registered from static initializers in other source
  // files.
  static std::vector<Definition> registry;
  return registry;
}

void SceneManager::Register(std::string name, std::vector<SceneStep> steps) {
  auto& reg = Registry();
  auto it = std::find_if(reg.begin(), reg.end(), [&](auto& d) { return d.name == name; });
  // Replacing the steps in place keeps the scene's position, so build indexes already handed out
  // still mean the same scene.
  if (it != reg.end())
    it->steps = std::move(steps);
  else
    reg.push_back({std::move(name), std::move(steps)});
}

void SceneManager::ClearRegistry() { Registry().clear(); }
int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(Registry().size()); }

int SceneManager::BuildIndexOf(std::string_view name) {
  auto& reg = Registry();
  for (size_t i = 0; i < reg.size(); ++i)
    if (reg[i].name == name) return static_cast<int>(i);
  return -1;
}

namespace {
// Both overloads throw at the point of the request, so a bad name or index surfaces in the caller
// and not later in Process.
int CheckedIndex(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= SceneManager::sceneCountInBuildSettings())
    throw std::out_of_range("Scene with build index " + std::to_string(buildIndex) + " is not registered");
  return buildIndex;
}
int CheckedIndex(std::string_view name) {
  int index = SceneManager::BuildIndexOf(name);
  if (index < 0) throw std::out_of_range("Scene '" + std::string(name) + "' is not registered");
  return index;
}
}  // namespace

void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) { LoadScene(CheckedIndex(name), mode); }

void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
  Request r;
  r.buildIndex = CheckedIndex(buildIndex);
  r.mode = mode;
  r.op = std::make_shared<AsyncOperation>();
  Engine::Get().sceneRequests_.push_back(std::move(r));
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
  return LoadSceneAsync(CheckedIndex(name), mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
  Request r;
  r.buildIndex = CheckedIndex(buildIndex);
  r.mode = mode;
  r.async = true;
  r.op = std::make_shared<AsyncOperation>();
  // Copied before the request is moved into the queue, because the move leaves r.op empty.
  auto op = r.op;
  Engine::Get().sceneRequests_.push_back(std::move(r));
  return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
  Request r;
  r.unload = true;
  // Stored as an owned string because the request outlives the caller's view. The name is looked
  // up only when the request is processed, so an unknown one gives a warning there, not an
  // exception here.
  r.unloadName = std::string(name);
  r.async = true;
  r.op = std::make_shared<AsyncOperation>();
  auto op = r.op;
  Engine::Get().sceneRequests_.push_back(std::move(r));
  return op;
}

Scene* SceneManager::GetActiveScene() { return Engine::Get().activeScene_; }

bool SceneManager::SetActiveScene(Scene* scene) {
  if (!scene || !scene->isLoaded() || scene->persistent_) return false;
  Engine::Get().activeScene_ = scene;
  return true;
}

Scene* SceneManager::GetSceneByName(std::string_view name) {
  for (auto& s : Engine::Get().scenes_)
    if (s->name() == name) return s.get();
  return nullptr;
}

int SceneManager::sceneCount() { return static_cast<int>(Engine::Get().scenes_.size()); }
// A negative index becomes a huge size_t, so at() throws for it just as for one past the end.
Scene* SceneManager::GetSceneAt(int index) { return Engine::Get().scenes_.at(static_cast<size_t>(index)).get(); }
Event<Scene*, LoadSceneMode>& SceneManager::sceneLoaded() { return Engine::Get().sceneLoaded_; }
Event<Scene*>& SceneManager::sceneUnloaded() { return Engine::Get().sceneUnloaded_; }

void SceneManager::Process() {
  auto& queue = Engine::Get().sceneRequests_;
  // Synchronous requests finish in this frame; an asynchronous one advances a step and holds the queue.
  while (!queue.empty()) {
    Request& r = queue.front();
    if (!ProcessRequest(r)) break;
    // Keeps the operation alive past pop_front, which destroys the request that r refers to.
    // Handlers run after the pop, so a load they request joins the queue behind the rest and is
    // picked up by this same loop.
    auto op = r.op;
    queue.pop_front();
    if (op) op->completed.Invoke();
  }
}

bool SceneManager::ProcessRequest(Request& r) {
  Engine& e = Engine::Get();
  // An unload completes in one call, and still counts as done when the scene was not loaded.
  if (r.unload) {
    if (Scene* s = GetSceneByName(r.unloadName))
      Unload(s);
    else
      Log::Warning("Scene to unload is not loaded: " + r.unloadName);
    r.op->progress_ = 1;
    r.op->done_ = true;
    return true;
  }
  const Definition& def = Registry().at(static_cast<size_t>(r.buildIndex));
  // Created on the first call only; later frames of an asynchronous load continue in the same
  // scene.
  if (!r.building) r.building = e.NewScene(def.name, r.buildIndex);
  size_t total = std::max<size_t>(def.steps.size(), 1);
  while (r.stepsDone < def.steps.size()) {
    e.NotifyLongWork();
    // Marks which scene is under construction while the step runs, then puts the former value
    // back.
    Scene* previous = std::exchange(e.buildingScene_, r.building);
    def.steps[r.stepsDone++](*r.building);
    e.buildingScene_ = previous;
    // Building fills the range up to 0.9: with three steps, progress reads 0.3, 0.6 and 0.9.
    r.op->progress_ = 0.9f * static_cast<float>(r.stepsDone) / static_cast<float>(total);
    // Returns even after the last step, so an asynchronous scene of three steps activates on the
    // fourth call at the earliest.
    if (r.async) return false;  // one step per frame
  }
  // A load held here also holds every request queued behind it, synchronous ones included, until
  // activation is allowed.
  if (r.async && !r.op->allowActivation_) {
    r.op->progress_ = 0.9f;
    return false;
  }
  e.NotifyLongWork();
  Activate(r);
  return true;
}

void SceneManager::Activate(Request& r) {
  Engine& e = Engine::Get();
  if (r.mode == LoadSceneMode::Single) {
    // Collected first, because Unload removes scenes from the engine and would disturb a loop over
    // scenes_.
    std::vector<Scene*> old;
    for (auto& s : e.scenes_)
      if (s.get() != r.building) old.push_back(s.get());
    for (Scene* s : old) Unload(s);
    e.activeScene_ = r.building;
  }
  // Must be set before the refresh below, since objects stay inactive while their scene counts as
  // unfinished.
  r.building->loaded_ = true;
  for (GameObject* root : r.building->GetRootGameObjects()) root->RefreshHierarchy();
  r.op->progress_ = 1;
  r.op->done_ = true;
  // Listeners here already see the operation as done; its own completed event follows later, from
  // Process.
  e.sceneLoaded_.Invoke(r.building, r.mode);
}

void SceneManager::Unload(Scene* scene) {
  Engine& e = Engine::Get();
  for (GameObject* root : scene->GetRootGameObjects())
    if (Object::IsAlive(root->InstanceId())) e.DestroyNow(root);
  // Raised after the objects are destroyed but before the scene is removed, so listeners can still
  // read its name.
  e.sceneUnloaded_.Invoke(scene);
  e.RemoveScene(scene);
}

}  // namespace engine
