#include "engine/core/Engine.h"

#include "engine/core/Interruptions.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cstring>
#include <stdexcept>
#include <unordered_set>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
Engine*& CurrentEngine() {
  static Engine* current = nullptr;
  return current;
}
}  // namespace

Engine::Engine(EngineConfig config, const std::function<SystemList()>& makeSystems) {
  previous_ = CurrentEngine();
  CurrentEngine() = this;
  Time::state() = Time::State{};
  Interruptions::Clear();
  Random::InitState(config.seed);
  persistent_ = std::make_unique<Scene>();
  persistent_->name_ = "DontDestroyOnLoad";
  persistent_->loaded_ = true;
  persistent_->persistent_ = true;
  activeScene_ = NewScene("Untitled", -1);
  activeScene_->loaded_ = true;
  systems_ = makeSystems();
  for (size_t i = 0; i < systems_.size(); ++i) {
    const auto [at, added] = systemIndex_.emplace(typeid(*systems_[i]), i);
    if (!added) throw std::logic_error(std::string("Two engine systems of type ") + typeid(*systems_[i]).name());
  }
  static std::atomic<std::uint64_t> engines{0};
  serial_ = ++engines;
}

Engine::~Engine() {
  TearDown();
  serial_ = 0;
  systems_.clear();
  CurrentEngine() = previous_;
}

Engine& Engine::Get() {
  if (!CurrentEngine()) throw std::logic_error("No engine is running");
  return *CurrentEngine();
}

Engine* Engine::Current() { return CurrentEngine(); }

void Engine::MissingSystem(const char* type) {
  throw std::logic_error(std::string("The engine runs no system of type ") + type);
}

std::vector<EngineSystem*> Engine::Systems() const {
  std::vector<EngineSystem*> out;
  for (const auto& s : systems_) out.push_back(s.get());
  return out;
}

Scene* Engine::NewScene(std::string name, int buildIndex) {
  auto s = std::make_unique<Scene>();
  s->name_ = std::move(name);
  s->buildIndex_ = buildIndex;
  scenes_.push_back(std::move(s));
  return scenes_.back().get();
}

void Engine::RemoveScene(Scene* scene) {
  auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& s) { return s.get() == scene; });
  if (it == scenes_.end()) return;
  std::unique_ptr<Scene> doomed = std::move(*it);
  scenes_.erase(it);
  if (activeScene_ == scene) {
    activeScene_ = nullptr;
    for (auto& s : scenes_)
      if (s->isLoaded()) {
        activeScene_ = s.get();
        break;
      }
  }
}

Scene* Engine::SceneForNewObjects() {
  if (buildingScene_) return buildingScene_;
  if (!activeScene_) {
    activeScene_ = NewScene("Untitled", -1);
    activeScene_->loaded_ = true;
  }
  return activeScene_;
}

void Engine::Register(Component* c) {
  c->updateIndex_ = components_.size();
  components_.push_back(c);
  passFlags_.push_back(0);
  unstarted_.push_back(c);
  startDue_ = true;
  CallableChanged(c);
}

void Engine::SkipFromNowOn(Component* c, Phase phase) {
  if (c->updateIndex_ < components_.size() && components_[c->updateIndex_] == c) passFlags_[c->updateIndex_] |= phase;
}

void Engine::CallableChanged(Component* c) {
  if (c->live_ && !c->started_) startDue_ = true;
  if (c->updateIndex_ >= components_.size() || components_[c->updateIndex_] != c) return;
  std::uint8_t& flags = passFlags_[c->updateIndex_];
  flags = (c->live_ && c->started_) ? (flags | kCallable) : (flags & ~kCallable);
}

void Engine::Unregister(Component* c) {
  if (c->updateIndex_ < components_.size() && components_[c->updateIndex_] == c) {
    components_[c->updateIndex_] = nullptr;
    passFlags_[c->updateIndex_] = 0;
    componentsHaveHoles_ = true;
  }
  c->updateIndex_ = static_cast<size_t>(-1);
  if (!c->started_) {
    std::erase(unstarted_, c);
    std::erase(waiting_, c);
    std::replace(starting_.begin(), starting_.end(), c, static_cast<Component*>(nullptr));
  }
}

std::vector<Component*> Engine::ActiveComponents() const {
  std::vector<Component*> out;
  for (Component* c : components_)
    if (c && c->gameObject()->activeInHierarchy()) out.push_back(c);
  return out;
}

// Only the components not yet started are looked at, in creation order; one on an inactive object waits
// for a later pass. Components created during the pass wait for the next one, after those still waiting.
void Engine::StartPass() {
  if (!startDue_ || unstarted_.empty()) return;
  startDue_ = false;
  starting_.swap(unstarted_);
  for (size_t i = 0; i < starting_.size(); ++i) {
    Component* c = starting_[i];
    if (!c) continue;  // destroyed during this pass
    if (!c->live_) {
      waiting_.push_back(c);
      continue;
    }
    c->started_ = true;
    CallableChanged(c);
    c->Start();
  }
  waiting_.insert(waiting_.end(), unstarted_.begin(), unstarted_.end());
  unstarted_.swap(waiting_);
  waiting_.clear();
  starting_.clear();
}

// The first slot at or after `from` (and before `end`) whose flags say the pass calls it. Eight slots' flags
// are read at once: of the thousands of components in a scene, only a few in a hundred take part in any
// one pass, and the rest are passed over a word at a time.
size_t Engine::NextCallable(size_t from, size_t end, Phase phase) const {
  static_assert(std::endian::native == std::endian::little, "the first slot of a word is its lowest byte");
  constexpr std::uint64_t kLowBitOfEachByte = 0x0101010101010101ull;
  static_assert(kCallable == 8, "the callable flag is bit 3 of each slot's flags");
  const int leftOut = std::countr_zero(static_cast<unsigned>(phase));  // the phase's bit in each slot's flags
  const std::uint8_t* flags = passFlags_.data();
  for (; from + 8 <= end; from += 8) {
    std::uint64_t word;
    std::memcpy(&word, flags + from, sizeof word);
    const std::uint64_t callable = (word >> 3) & ~(word >> leftOut) & kLowBitOfEachByte;
    if (callable) return from + static_cast<size_t>(std::countr_zero(callable)) / 8;
  }
  for (; from < end; ++from)
    if ((flags[from] & (phase | kCallable)) == kCallable) return from;
  return end;
}

template <class F>
void Engine::ForEachLive(Phase phase, F&& call) {
  // Components added during the pass wait for the next frame; destroyed ones leave a null slot. Only the
  // flags are read for a component the pass leaves alone: not live, not started, or of a class that leaves
  // the phase out. The flags are read afresh after every call, which may enable, disable or destroy others.
  // The components lie all over memory: the next one the pass will call is asked for now, so that its load
  // overlaps the call before it instead of stalling the pass when it comes up.
  const size_t end = components_.size();
  for (size_t i = NextCallable(0, end, phase); i < end; i = NextCallable(i + 1, end, phase)) {
    if (const size_t ahead = NextCallable(i + 1, end, phase); ahead < end) __builtin_prefetch(components_[ahead]);
    Component* c = components_[i];
    if (c && c->live_ && c->started_) call(c);
  }
}

template <class F>
void Engine::Timed(double& into, F&& phase) {
  if (!measureSplit_) return phase();
  const auto start = std::chrono::steady_clock::now();
  phase();
  into += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Calls call(system) for each system in frame order, timing each one apart when measuring. The clock is
// read once between two systems (the end of one is the start of the next): most systems have nothing to
// do in most phases, and two reads each would weigh on the frame being measured.
template <class F>
void Engine::ForEachSystem(F&& call) {
  if (!measureSplit_) {
    for (const auto& system : systems_) call(system.get());
    return;
  }
  if (systemSplits_.size() < systems_.size()) {
    systemSplits_.resize(systems_.size(), nullptr);
    for (size_t i = 0; i < systems_.size(); ++i) systemSplits_[i] = &split_.systems[typeid(*systems_[i])];
  }
  auto last = std::chrono::steady_clock::now();
  for (size_t i = 0; i < systems_.size(); ++i) {
    call(systems_[i].get());
    const auto now = std::chrono::steady_clock::now();
    *systemSplits_[i] += std::chrono::duration<double>(now - last).count();
    last = now;
  }
}

void Engine::Step(float realDeltaSeconds) {
  double frame = 0;
  Timed(frame, [&] { StepFrame(realDeltaSeconds); });
  split_.total += frame;
}

void Engine::StepFrame(float realDeltaSeconds) {
  auto& t = Time::state();
  t.frameCount++;
  t.unscaledDeltaTime = realDeltaSeconds;
  t.unscaledTime += realDeltaSeconds;
  t.realtime += realDeltaSeconds;
  t.deltaTime = std::min(realDeltaSeconds, t.maximumDeltaTime) * t.timeScale;
  t.time += t.deltaTime;

  ForEachSystem([](EngineSystem* s) { s->FrameStart(); });

  fixedAccumulator_ += t.deltaTime;
  while (fixedAccumulator_ + 1e-7 >= t.fixedDeltaTime) {
    fixedAccumulator_ -= t.fixedDeltaTime;
    t.fixedTime += t.fixedDeltaTime;
    t.inFixedStep = true;
    StartPass();
    Timed(split_.fixedUpdates, [&] { ForEachLive(kFixedUpdatePhase, [](Component* c) { c->FixedUpdate(); }); });
    ForEachSystem([&](EngineSystem* s) { s->FixedStep(t.fixedDeltaTime); });
    Timed(split_.routines, [&] { routines_.ResumeFixed(); });
    t.inFixedStep = false;
  }
  t.fixedStepFraction = std::clamp(static_cast<float>(fixedAccumulator_ / t.fixedDeltaTime), 0.f, 1.f);

  StartPass();
  Timed(split_.updates, [&] { ForEachLive(kUpdatePhase, [](Component* c) { c->Update(); }); });
  Timed(split_.routines, [&] { routines_.ResumeFrame(); });
  ForEachSystem([&](EngineSystem* s) { s->AfterUpdate(t.deltaTime); });
  Timed(split_.lateUpdates, [&] { ForEachLive(kLateUpdatePhase, [](Component* c) { c->LateUpdate(); }); });
  ForEachSystem([](EngineSystem* s) { s->AfterLateUpdate(); });
  SceneManager::Process();
  ForEachSystem([](EngineSystem* s) { s->Render(); });
  Timed(split_.routines, [&] { routines_.ResumeEndOfFrame(); });
  ProcessDestruction();
  ForEachSystem([](EngineSystem* s) { s->EndFrame(); });

  // Drop the null slots left by destroyed components, from the first one on.
  if (!componentsHaveHoles_) return;
  componentsHaveHoles_ = false;
  size_t w = static_cast<size_t>(std::find(components_.begin(), components_.end(), nullptr) - components_.begin());
  for (size_t r = w; r < components_.size(); ++r)
    if (components_[r]) {
      components_[r]->updateIndex_ = w;
      passFlags_[w] = passFlags_[r];
      components_[w++] = components_[r];
    }
  components_.resize(w);
  passFlags_.resize(w);
}

void Engine::StepFrames(int frames, float realDeltaSeconds) {
  for (int i = 0; i < frames; ++i) Step(realDeltaSeconds);
}

void Engine::StepSeconds(float seconds, float realDeltaSeconds) {
  int frames = static_cast<int>(seconds / realDeltaSeconds + 0.5f);
  StepFrames(std::max(frames, 1), realDeltaSeconds);
}

void Engine::ProcessDestruction() {
  // OnDestroy may destroy more objects; keep going until nothing due is left.
  for (int round = 0; round < 16; ++round) {
    double now = Time::state().time;
    std::vector<PendingDestroy> due;
    std::vector<PendingDestroy> later;
    for (auto& p : pendingDestroy_) (p.at <= now + Time::kDueSlack ? due : later).push_back(p);
    pendingDestroy_ = std::move(later);
    if (due.empty()) return;
    for (auto& p : due) {
      Object* target = p.target.Get();
      if (!target) continue;
      if (p.isGameObject)
        DestroyNow(static_cast<GameObject*>(target));
      else
        DestroyNow(static_cast<Component*>(target));
    }
  }
}

void Engine::DestroyNow(GameObject* object) {
  GameObject::StructureChanged();
  std::vector<GameObject*> subtree = detail::Descendants(object, true);
  for (GameObject* o : subtree) o->destroyPending_ = true;
  object->RefreshHierarchy();  // OnDisable for live components; routines stop
  for (GameObject* o : subtree)
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      if (c->awoken_ && !c->destroying_) c->OnDestroy();
    }
  for (GameObject* o : subtree)
    for (auto& c : o->components_) {
      c->destroying_ = true;
      routines_.StopAll(c.get());
    }
  if (Transform* parent = object->transform()->parent()) {
    auto& sib = parent->children_;
    sib.erase(std::find(sib.begin(), sib.end(), object->transform()));
    object->transform()->parent_ = nullptr;
    object->transform()->Moved();
  }
  std::unordered_set<GameObject*> doomed(subtree.begin(), subtree.end());
  auto& objects = object->scene()->objects_;
  // Take ownership first so destructors run after the scene's list is consistent again.
  std::vector<std::unique_ptr<GameObject>> owned;
  for (auto& o : objects)
    if (doomed.count(o.get())) owned.push_back(std::move(o));
  objects.erase(std::remove(objects.begin(), objects.end(), nullptr), objects.end());
  owned.clear();
  GameObject::StructureChanged();  // again: OnDisable and OnDestroy above may have searched and kept what went
}

void Engine::DestroyNow(Component* component) {
  GameObject* go = component->gameObject();
  GameObject::StructureChanged();
  component->destroying_ = true;
  component->Refresh();
  if (component->awoken_) component->OnDestroy();
  routines_.StopAll(component);
  auto& list = go->components_;
  auto it = std::find_if(list.begin(), list.end(), [&](auto& c) { return c.get() == component; });
  if (it != list.end()) {
    std::unique_ptr<Component> owned = std::move(*it);
    list.erase(it);
  }
  GameObject::StructureChanged();
}

void Engine::TearDown() {
  if (destroyingAll_) return;
  destroyingAll_ = true;
  sceneRequests_.clear();
  while (!scenes_.empty()) SceneManager::Unload(scenes_.back().get());
  for (GameObject* root : persistent_->GetRootGameObjects())
    if (Object::IsAlive(root->InstanceId())) DestroyNow(root);
  activeScene_ = nullptr;
}

void Engine::Shutdown() {
  if (shutDown_) return;
  shutDown_ = true;
  for (Component* c : ActiveComponents())
    if (c->live_) c->OnApplicationQuit();
  TearDown();
}

void Engine::SetApplicationPaused(bool paused) {
  for (Component* c : ActiveComponents())
    if (c->live_) c->OnApplicationPause(paused);
}

void Engine::SetApplicationFocus(bool focused) {
  for (Component* c : ActiveComponents())
    if (c->live_) c->OnApplicationFocus(focused);
}

}  // namespace engine
