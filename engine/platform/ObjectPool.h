#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

// Hands out instances of named templates (see Templates) and takes them back, so spawned animals, food,
// pickups and popups are reused instead of made and destroyed. A released instance is deactivated (its
// routines stop, OnDisable runs) and kept; the next Acquire of its template places and reactivates it,
// so its components reset themselves in OnEnable. Instances are root objects of the pool's scene and
// go away with it; one destroyed by other code is simply forgotten.
class ObjectPool : public Component {
 public:
  // The pool of the running scene: the one that woke last, else any live pool; null when there is none.
  static ObjectPool* Instance();

  // An active instance of the template `name` at the pose, reusing a free one when there is one and
  // making a new one otherwise. It keeps the template's name. Throws std::out_of_range for a name no
  // template is registered under.
  GameObject* Acquire(std::string_view name, const Vector3& position, const Quaternion& rotation);

  // Deactivates the instance and keeps it for its template. Releasing a free instance again does
  // nothing; an object this pool did not make is destroyed, not kept.
  void Release(GameObject* instance);

  // Free instances of a template, and every live instance the pool made of it.
  size_t FreeCount(std::string_view name) const;
  size_t InstanceCount(std::string_view name) const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  struct Kept {
    Ref<GameObject> object;
    std::string templateName;
    bool free = false;
  };

  GameObject* TakeFree(std::string_view name);
  void ForgetDestroyed();

  std::unordered_map<uint64_t, Kept> made_;                         // by instance id
  std::map<std::string, std::vector<uint64_t>, std::less<>> free_;  // per template, last released last
};

}  // namespace engine
