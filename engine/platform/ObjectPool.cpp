#include "engine/platform/ObjectPool.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"

namespace engine {
namespace {

Ref<ObjectPool>& Current() {
  static Ref<ObjectPool> current;
  return current;
}

}  // namespace

ObjectPool* ObjectPool::Instance() {
  if (ObjectPool* pool = Current().Get()) return pool;
  return GameObject::FindObjectOfType<ObjectPool>();
}

void ObjectPool::Awake() { Current() = Ref<ObjectPool>(this); }

void ObjectPool::OnDestroy() {
  if (Current().Get() == this) Current().Reset();
}

void ObjectPool::ForgetDestroyed() {
  for (auto it = made_.begin(); it != made_.end();) {
    if (it->second.object) {
      ++it;
      continue;
    }
    auto& list = free_[it->second.templateName];
    list.erase(std::remove(list.begin(), list.end(), it->first), list.end());
    it = made_.erase(it);
  }
}

GameObject* ObjectPool::TakeFree(std::string_view name) {
  auto list = free_.find(name);
  if (list == free_.end()) return nullptr;
  while (!list->second.empty()) {
    uint64_t id = list->second.back();
    list->second.pop_back();
    auto kept = made_.find(id);
    if (kept == made_.end()) continue;
    GameObject* object = kept->second.object.Get();
    if (!object || object->IsBeingDestroyed()) {
      made_.erase(kept);
      continue;
    }
    kept->second.free = false;
    return object;
  }
  return nullptr;
}

GameObject* ObjectPool::Acquire(std::string_view name, const Vector3& position, const Quaternion& rotation) {
  if (GameObject* reused = TakeFree(name)) {
    // Placed before it wakes, so OnEnable already sees where it stands.
    reused->transform()->SetPositionAndRotation(position, rotation);
    reused->SetActive(true);
    return reused;
  }
  ForgetDestroyed();  // only when growing, so the bookkeeping never outgrows the live instances
  GameObject* made = Templates::Instantiate(name, position, rotation);
  made_[made->InstanceId()] = Kept{Ref<GameObject>(made), std::string(name), false};
  return made;
}

void ObjectPool::Release(GameObject* instance) {
  if (!instance) return;
  auto kept = made_.find(instance->InstanceId());
  if (kept == made_.end()) {
    // Nothing will ever hand it out again (a quest's own animal, say): kept as an inactive object it would
    // only pile up, under its carrier or in the scene, for the rest of the game.
    Log::Info("ObjectPool: " + instance->name() + " was not made by the pool; destroyed, not kept");
    Destroy(instance);
    return;
  }
  if (kept->second.free) return;
  // A carried instance (a carcass in the player's mouth) must not stay under its carrier.
  if (instance->transform()->parent()) instance->transform()->SetParent(nullptr, true);
  instance->SetActive(false);
  kept->second.free = true;
  free_[kept->second.templateName].push_back(kept->first);
}

size_t ObjectPool::FreeCount(std::string_view name) const {
  auto list = free_.find(name);
  if (list == free_.end()) return 0;
  return static_cast<size_t>(std::count_if(list->second.begin(), list->second.end(), [&](uint64_t id) {
    auto kept = made_.find(id);
    return kept != made_.end() && kept->second.object;
  }));
}

size_t ObjectPool::InstanceCount(std::string_view name) const {
  return static_cast<size_t>(std::count_if(made_.begin(), made_.end(), [&](const auto& entry) {
    return entry.second.templateName == name && entry.second.object;
  }));
}

}  // namespace engine
