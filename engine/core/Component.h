#pragma once
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;

// A behaviour attached to a GameObject. The engine calls, per component:
//   Awake        once, when its object is first active in the hierarchy (even if the component is disabled)
//   OnEnable     each time it becomes active and enabled
//   Start        once, before its first Update or FixedUpdate
//   FixedUpdate  every fixed step (0.02 s of game time), before physics
//   Update       every frame; LateUpdate after every Update and the routines of the frame
//   OnTriggerEnter / OnTriggerExit   after a physics step, when another collider starts / stops touching
//   OnDisable    when it stops being active and enabled (deactivation, disabling, destruction)
//   OnDestroy    when it is destroyed, if Awake ran
// Destruction is deferred to the end of the frame. Deactivating the object stops all its routines.
class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(std::string_view tag) const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const { return live_; }

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  // Starts a routine on this component. Logs and returns 0 when the object is inactive.
  RoutineId StartCoroutine(Routine routine);
  void StopCoroutine(RoutineId id);
  void StopAllCoroutines();

  virtual void OnTriggerEnter(Collider* other) {}
  virtual void OnTriggerExit(Collider* other) {}
  virtual void OnBecameVisible() {}
  virtual void OnBecameInvisible() {}
  virtual void OnApplicationQuit() {}
  virtual void OnApplicationPause(bool paused) {}
  virtual void OnApplicationFocus(bool focused) {}

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // A component that does not override one of these three is not called for it again after the first
  // time (the base version tells the engine so); an override must not call the base version.
  virtual void Update();
  virtual void FixedUpdate();
  virtual void LateUpdate();
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class GameObject;
  friend class Engine;
  // Brings Awake/OnEnable/OnDisable up to date with the object's activity and the enabled flag.
  void Refresh();

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;  // OnEnable called and OnDisable not yet
  bool destroying_ = false;
  size_t updateIndex_ = static_cast<size_t>(-1);  // slot in the engine's update list
};

}  // namespace engine

// Component templates need GameObject; it defines them.
#include "engine/core/GameObject.h"
