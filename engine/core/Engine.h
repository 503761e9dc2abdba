#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"

namespace engine {

class Component;
class GameObject;

// A subsystem that runs at fixed points of the frame (input, physics, navigation, tweens, rendering...).
// An engine creates all of its systems when it starts, from one list, and runs them in that list's order in
// each phase; Engine::System<T>() finds one and never creates it.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void FrameStart() {}                  // before fixed steps: input
  virtual void FixedStep(float fixedDelta) {}   // after every FixedUpdate pass: physics, triggers
  virtual void AfterUpdate(float deltaTime) {}  // after Update and the frame's routines: navigation, tweens
  virtual void AfterLateUpdate() {}             // after LateUpdate: animation sampling, camera work
  virtual void Render() {}                      // windowed face only
  virtual void EndFrame() {}                    // after deferred destruction
  // The frame is about to block on heavy work (building a scene): whatever must go on in real time
  // meanwhile (the sound) gets ready for it.
  virtual void BeforeLongWork() {}
};

// Where the frames' time went, summed over the frames stepped while measuring was on (benchmarks turn it
// on; play leaves it off and pays nothing for it). Seconds of the steady clock.
struct FrameSplit {
  double total = 0;
  double fixedUpdates = 0;                              // the FixedUpdate pass of the components
  double updates = 0;                                   // the Update pass
  double routines = 0;                                  // routines resumed in the fixed step, the frame and its end
  double lateUpdates = 0;                               // the LateUpdate pass
  std::unordered_map<std::type_index, double> systems;  // every phase of each system

  template <class T>
  double System() const {
    auto it = systems.find(typeid(T));
    return it == systems.end() ? 0 : it->second;
  }
};

struct EngineConfig {
  std::uint64_t seed = 1;
};

// An engine's systems, in the order they run in each phase of the frame.
using SystemList = std::vector<std::unique_ptr<EngineSystem>>;

// The engine's own systems, every one, in frame order: the list lives at the top of the engine, in
// engine/systems/FrameSystems.cpp, the one place that sees them all.
SystemList FrameSystems();

// The running game: scenes, time, routines, systems. One exists at a time (tests make a fresh one per
// case); the static accessors of Time, SceneManager and GameObject reach the current one.
//
// One frame (Step):
//   1. time: unscaled += real delta; scaled delta = real delta x time scale (capped)
//   2. systems FrameStart (input)
//   3. fixed steps while the accumulator holds 0.02 s: Start pass, FixedUpdate, systems FixedStep,
//      routines waiting for the fixed step
//   4. Start pass, Update
//   5. routines waiting a frame, game or real seconds, or a condition
//   6. systems AfterUpdate (navigation, tweens)
//   7. LateUpdate, systems AfterLateUpdate
//   8. scene loading and unloading
//   9. systems Render
//  10. routines waiting for the end of the frame; deferred and delayed destruction; systems EndFrame
class Engine {
 public:
  // Runs the engine's own systems (FrameSystems()).
  explicit Engine(EngineConfig config = {});
  // Runs exactly the systems makeSystems returns, in that order. It is called once this engine is the
  // current one, so a system may reach the engine as it is made.
  Engine(EngineConfig config, const std::function<SystemList()>& makeSystems);
  ~Engine();
  Engine(const Engine&) = delete;

  static Engine& Get();
  static Engine* Current();

  void Step(float realDeltaSeconds = 1.f / 60.f);
  void StepFrames(int frames, float realDeltaSeconds = 1.f / 60.f);
  void StepSeconds(float seconds, float realDeltaSeconds = 1.f / 60.f);

  // Tells every system that the frame is about to block on heavy work.
  void NotifyLongWork() {
    for (auto& s : systems_) s->BeforeLongWork();
  }

  // The system of type T; an engine made without one is a programming error (std::logic_error).
  template <class T>
  T& System() {
    if (T* system = FindSystem<T>()) return *system;
    MissingSystem(typeid(T).name());
  }
  template <class T>
  T* FindSystem() const {
    // An engine's systems are made with it and live until it goes: the one found is remembered for the
    // engine, as components ask for theirs many times a frame and a type's hash is worked out by name.
    thread_local struct {
      std::uint64_t engine = 0;
      T* system = nullptr;
    } found;
    if (serial_ != 0 && found.engine == serial_) return found.system;
    auto it = systemIndex_.find(typeid(T));
    T* system = it == systemIndex_.end() ? nullptr : static_cast<T*>(systems_[it->second].get());
    if (system && serial_ != 0) found = {serial_, system};
    return system;
  }
  // The systems in the order they run.
  std::vector<EngineSystem*> Systems() const;

  RoutineScheduler& Routines() { return routines_; }

  // Measuring the frame split costs a clock read around each phase of each frame.
  void MeasureFrameSplit(bool on) { measureSplit_ = on; }
  const FrameSplit& frameSplit() const { return split_; }
  void ResetFrameSplit() {
    split_ = {};
    systemSplits_.clear();
  }

  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  // Sends OnApplicationQuit to every live component, then tears every scene down. Runs once.
  void Shutdown();
  void SetApplicationPaused(bool paused);
  void SetApplicationFocus(bool focused);

  Scene* ActiveScene() const { return activeScene_; }
  Scene* PersistentScene() const { return persistent_.get(); }
  const std::vector<std::unique_ptr<Scene>>& LoadedScenes() const { return scenes_; }
  // Every component of an active object in the loaded scenes, in creation order.
  std::vector<Component*> ActiveComponents() const;

 private:
  friend class GameObject;
  friend class Component;
  friend class SceneManager;
  friend void Destroy(GameObject*, float);
  friend void Destroy(Component*, float);
  friend void DontDestroyOnLoad(GameObject*);

  [[noreturn]] static void MissingSystem(const char* type);
  // The per-frame calls a component's class may leave out; see Component::Update.
  enum Phase : std::uint8_t { kFixedUpdatePhase = 1, kUpdatePhase = 2, kLateUpdatePhase = 4 };
  void SkipFromNowOn(Component* c, Phase phase);
  // The component was enabled, disabled or started: whether the passes call it.
  void CallableChanged(Component* c);

  void Register(Component* c);
  void Unregister(Component* c);
  void StartPass();
  void StepFrame(float realDeltaSeconds);
  size_t NextCallable(size_t from, size_t end, Phase phase) const;
  template <class F>
  void ForEachLive(Phase phase, F&& call);
  template <class F>
  void Timed(double& into, F&& phase);
  template <class F>
  void ForEachSystem(F&& call);
  void ProcessDestruction();
  void DestroyNow(GameObject* object);
  void DestroyNow(Component* component);
  Scene* NewScene(std::string name, int buildIndex);
  void RemoveScene(Scene* scene);
  Scene* SceneForNewObjects();
  void TearDown();

  struct PendingDestroy {
    Ref<Object> target;
    bool isGameObject = false;
    double at = 0;  // game time
  };

  std::vector<std::unique_ptr<EngineSystem>> systems_;
  std::unordered_map<std::type_index, size_t> systemIndex_;
  // Tells this engine from every other one of the process (FindSystem's memory); 0 while the systems are
  // being made or torn down.
  std::uint64_t serial_ = 0;
  RoutineScheduler routines_;
  std::vector<Component*> components_;  // update order; null where a component was destroyed
  // Beside components_, what the passes read instead of the component itself: the phases its class leaves
  // out, and kCallable while it is live and started.
  static constexpr std::uint8_t kCallable = 8;
  std::vector<std::uint8_t> passFlags_;
  bool componentsHaveHoles_ = false;  // some slot of components_ is null
  // Components not yet started, in creation order; during a Start pass, the ones it goes through and the
  // ones that stay waiting.
  std::vector<Component*> unstarted_, starting_, waiting_;
  // Whether a start pass could start anything: a component was added or came alive unstarted since the last
  // one. Otherwise the components waiting on inactive objects (a pool's bodies) are not looked at again.
  bool startDue_ = false;
  std::vector<PendingDestroy> pendingDestroy_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  std::unique_ptr<Scene> persistent_;
  Scene* activeScene_ = nullptr;
  Scene* buildingScene_ = nullptr;
  std::deque<SceneManager::Request> sceneRequests_;
  Event<Scene*, LoadSceneMode> sceneLoaded_;
  Event<Scene*> sceneUnloaded_;
  double fixedAccumulator_ = 0;
  bool measureSplit_ = false;
  FrameSplit split_;
  // Each system's entry of split_.systems, by the system's place in systems_: found once, not hashed by
  // type name in every phase of every frame measured.
  std::vector<double*> systemSplits_;
  bool quitRequested_ = false;
  bool shutDown_ = false;
  bool destroyingAll_ = false;
  Engine* previous_ = nullptr;
};

}  // namespace engine
