#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

class GameObject;

// A loaded scene: the objects it owns. Objects of a scene that is still being built stay asleep (not active
// in the hierarchy) until the scene activates.
class Scene {
 public:
  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  bool isLoaded() const { return loaded_; }
  std::vector<GameObject*> GetRootGameObjects() const;
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

 private:
  friend class Engine;
  friend class SceneManager;
  friend class GameObject;
  friend class Transform;
  friend void DontDestroyOnLoad(GameObject*);
  std::string name_;
  int buildIndex_ = -1;
  bool loaded_ = false;
  bool persistent_ = false;  // the scene of objects that survive scene changes
  std::vector<std::unique_ptr<GameObject>> objects_;
};

enum class LoadSceneMode { Single, Additive };

// Progress of an asynchronous load or unload. progress runs 0..0.9 while the scene is built and stops at 0.9
// until allowSceneActivation is true; activation makes it 1 and isDone.
class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowSceneActivation() const { return allowActivation_; }
  void SetAllowSceneActivation(bool allow) { allowActivation_ = allow; }
  Event<> completed;

 private:
  friend class SceneManager;
  float progress_ = 0;
  bool done_ = false;
  bool allowActivation_ = true;
};

// A scene is built by C++ code, in one or more steps; an asynchronous load runs one step per frame.
using SceneStep = std::function<void(Scene&)>;

// Scene loading. The list of registered scenes is the build order (process-wide); loaded scenes belong to
// the running Engine. Loads requested during a frame happen in its scene-loading phase (after LateUpdate).
class SceneManager {
 public:
  static void Register(std::string name, std::vector<SceneStep> steps);
  static void Register(std::string name, SceneStep build) { Register(std::move(name), std::vector{std::move(build)}); }
  static void ClearRegistry();
  static int sceneCountInBuildSettings();
  static int BuildIndexOf(std::string_view name);  // -1 when not registered

  static void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  static void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                        LoadSceneMode mode = LoadSceneMode::Single);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  static std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);

  static Scene* GetActiveScene();
  static bool SetActiveScene(Scene* scene);
  static Scene* GetSceneByName(std::string_view name);
  static int sceneCount();
  static Scene* GetSceneAt(int index);

  static Event<Scene*, LoadSceneMode>& sceneLoaded();
  static Event<Scene*>& sceneUnloaded();

 private:
  friend class Engine;
  struct Definition {
    std::string name;
    std::vector<SceneStep> steps;
  };
  struct Request {
    int buildIndex = -1;
    LoadSceneMode mode = LoadSceneMode::Single;
    bool async = false;
    bool unload = false;
    std::string unloadName;
    std::shared_ptr<AsyncOperation> op;
    size_t stepsDone = 0;
    Scene* building = nullptr;
  };
  static std::vector<Definition>& Registry();
  // Runs queued loads and unloads; called by the engine once per frame.
  static void Process();
  static bool ProcessRequest(Request& r);  // true when the request is finished
  static void Activate(Request& r);
  static void Unload(Scene* scene);
};

}  // namespace engine
