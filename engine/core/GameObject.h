#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Scene;
class Transform;

// An object in a scene: a name, a tag, a layer, a transform and components. Created through Create or a
// template (see Templates.h); owned by its scene; destroyed with Destroy at the end of the frame.
class GameObject final : public Object {
 public:
  // A new object in the scene being built, else the active scene. Pass active=false to wire components
  // before they wake; call SetActive(true) when done.
  static GameObject* Create(std::string name = "GameObject", bool active = true);
  static GameObject* Create(std::string name, Transform* parent, bool active = true);

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  Transform* transform() const { return transform_; }
  Scene* scene() const { return scene_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  // True from the Destroy call on (the object itself goes at the end of the frame).
  bool IsBeingDestroyed() const { return destroyScheduled_ || destroyPending_; }

  // Adds a component. It wakes at once when the object is active; `init` runs before Awake.
  template <class T, class... A>
  T* AddComponent(A&&... args);
  template <class T, class Init>
  T* AddComponentWith(Init&& init);

  // The first component that is (or implements) T, in the order they were added.
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Searches of the loaded scenes; only active objects are found.
  static GameObject* Find(std::string_view name);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
  template <class T>
  static T* FindObjectOfType();
  template <class T>
  static std::vector<T*> FindObjectsOfType();
  static std::vector<GameObject*> AllActive();

  // Changes whenever an object or component anywhere is added, destroyed, re-parented, moved to another
  // scene, activated or deactivated, or a component is enabled or disabled. What a search of components
  // found stays true while it holds, so a per-frame search can be kept and made again only when it moves.
  static std::uint64_t StructureStamp() { return structureStamp_; }

 private:
  friend class Scene;
  friend class Engine;
  friend class Transform;
  friend class Component;
  friend class SceneManager;
  friend void DontDestroyOnLoad(GameObject*);
  friend void Destroy(GameObject*, float);
  explicit GameObject(std::string name);
  Component* Attach(std::unique_ptr<Component> c, bool wake);
  void Wake(Component* c);
  void RefreshHierarchy();  // recompute activeInHierarchy below this object and notify components
  bool ParentActive() const;
  void MoveToScene(Scene* scene);  // moves this object and its descendants
  static void StructureChanged() { ++structureStamp_; }
  static inline std::uint64_t structureStamp_ = 1;

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyPending_ = false;
  bool destroyScheduled_ = false;
  Scene* scene_ = nullptr;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
};

// Destroys an object (with its children) or a component at the end of this frame, or after `delay`
// seconds of game time.
void Destroy(GameObject* object, float delay = 0);
void Destroy(Component* component, float delay = 0);
// Moves a root object into the scene that outlives scene changes.
void DontDestroyOnLoad(GameObject* object);

template <class T, class... A>
T* GameObject::AddComponent(A&&... args) {
  return static_cast<T*>(Attach(std::make_unique<T>(std::forward<A>(args)...), true));
}

template <class T, class Init>
T* GameObject::AddComponentWith(Init&& init) {
  T* c = static_cast<T*>(Attach(std::make_unique<T>(), false));
  init(*c);
  Wake(c);
  return c;
}

template <class T>
T* GameObject::GetComponent() const {
  for (auto& c : components_)
    if (!c->destroying_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (auto& c : components_)
    if (!c->destroying_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

namespace detail {
std::vector<GameObject*> Descendants(const GameObject* root, bool includeInactive);
std::vector<GameObject*> Ancestors(const GameObject* object);
std::vector<Component*> ActiveComponents();
}  // namespace detail

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  for (GameObject* o : detail::Descendants(this, includeInactive))
    if (T* t = o->GetComponent<T>()) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  for (GameObject* o : detail::Descendants(this, includeInactive))
    for (T* t : o->GetComponents<T>()) out.push_back(t);
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (GameObject* o : detail::Ancestors(this))
    if (T* t = o->GetComponent<T>()) return t;
  return nullptr;
}

template <class T>
T* GameObject::FindObjectOfType() {
  for (Component* c : detail::ActiveComponents())
    if (auto* t = dynamic_cast<T*>(c)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::FindObjectsOfType() {
  std::vector<T*> out;
  for (Component* c : detail::ActiveComponents())
    if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
  return out;
}

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return gameObject_->GetComponentInParent<T>();
}

}  // namespace engine

#include "engine/core/Transform.h"
