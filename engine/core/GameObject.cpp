/*
 * Creates game objects, switches them on and off, searches them, moves them between scenes and
 * queues their destruction. A scene owns its objects and an object owns its components, while
 * transforms link parents and children. Creation and SetActive both end in RefreshHierarchy, which
 * works out one cached active flag and passes the change to the components and then down the tree.
 * The searches read that flag.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

// The transform goes in directly rather than through Attach, so it is not registered for the
// engine's Start and Update passes here.
GameObject::GameObject(std::string name) : name_(std::move(name)) {
  auto t = std::unique_ptr<Transform>(new Transform());
  t->gameObject_ = this;
  transform_ = t.get();
  components_.push_back(std::move(t));
}

GameObject* GameObject::Create(std::string name, bool active) { return Create(std::move(name), nullptr, active); }

GameObject* GameObject::Create(std::string name, Transform* parent, bool active) {
  Engine& engine = Engine::Get();
  Scene* scene = parent ? parent->gameObject()->scene() : engine.SceneForNewObjects();
  auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
  GameObject* go = owned.get();
  go->scene_ = scene;
  go->activeSelf_ = active;
  scene->objects_.push_back(std::move(owned));
  StructureChanged();
  if (parent) {
    go->transform_->parent_ = parent;
    parent->children_.push_back(go->transform_);
  }
  // Reads the scene, the parent link and activeSelf_, so it must come after all three are set.
  go->RefreshHierarchy();
  return go;
}

bool GameObject::ParentActive() const {
  Transform* p = transform_->parent();
  return !p || p->gameObject()->activeInHierarchy_;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshHierarchy();
}

void GameObject::RefreshHierarchy() {
  // Uses the parent's cached flag, so parents must be refreshed before children. A child switched
  // on under an inactive parent gets false here, and true once the parent's refresh reaches it
  // again.
  bool now = activeSelf_ && !destroyPending_ && scene_ && scene_->isLoaded() && ParentActive();
  bool was = activeInHierarchy_;
  activeInHierarchy_ = now;
  if (was && !now)
    for (auto& c : components_) Engine::Get().Routines().StopAll(c.get());
  if (was != now) {
    StructureChanged();
    // By index: Awake or OnEnable may add components.
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->Refresh();
  }
  // A copy, because callbacks run by a child's refresh may change the list during the loop.
  auto children = transform_->children();
  for (Transform* child : children) child->gameObject()->RefreshHierarchy();
}

Component* GameObject::Attach(std::unique_ptr<Component> c, bool wake) {
  Component* raw = c.get();
  raw->gameObject_ = this;
  components_.push_back(std::move(c));
  StructureChanged();
  // Registered before waking, so the component already has its engine slot when Awake may run;
  // CallableChanged ignores one without a slot.
  Engine::Get().Register(raw);
  if (wake) Wake(raw);
  return raw;
}

void GameObject::Wake(Component* c) { c->Refresh(); }

void GameObject::MoveToScene(Scene* target) {
  if (scene_ == target) return;
  StructureChanged();
  auto& from = scene_->objects_;
  auto it = std::find_if(from.begin(), from.end(), [&](auto& p) { return p.get() == this; });
  if (it != from.end()) {
    target->objects_.push_back(std::move(*it));
    from.erase(it);
  }
  scene_ = target;
  // Scene lists are flat and hold children too, so each descendant moves itself.
  for (Transform* child : transform_->children()) child->gameObject()->MoveToScene(target);
}

GameObject* GameObject::Find(std::string_view name) {
  for (GameObject* o : AllActive())
    if (o->name_ == name) return o;
  return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  for (GameObject* o : AllActive())
    if (o->tag_ == tag) return o;
  return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  for (GameObject* o : AllActive())
    if (o->tag_ == tag) out.push_back(o);
  return out;
}

std::vector<GameObject*> GameObject::AllActive() {
  std::vector<GameObject*> out;
  Engine& e = Engine::Get();
  auto collect = [&](const Scene* s) {
    if (!s || !s->isLoaded()) return;
    for (auto& o : s->objects())
      if (o->activeInHierarchy_) out.push_back(o.get());
  };
  for (auto& s : e.LoadedScenes()) collect(s.get());
  collect(e.PersistentScene());
  return out;
}

namespace detail {

std::vector<GameObject*> Descendants(const GameObject* root, bool includeInactive) {
  std::vector<GameObject*> out;
  std::vector<const Transform*> stack{root->transform()};
  while (!stack.empty()) {
    const Transform* t = stack.back();
    stack.pop_back();
    GameObject* go = t->gameObject();
    // Skips the whole branch, since nothing below an inactive object counts as active.
    if (!includeInactive && !go->activeInHierarchy()) continue;
    out.push_back(go);
    auto& ch = t->children();
    // Pushed in reverse so the first child pops first: a root with children A and B, and C under
    // A, gives root, A, C, B.
    for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(*it);
  }
  return out;
}

std::vector<GameObject*> Ancestors(const GameObject* object) {
  std::vector<GameObject*> out;
  for (Transform* t = object->transform(); t; t = t->parent()) out.push_back(t->gameObject());
  return out;
}

std::vector<Component*> ActiveComponents() { return Engine::Get().ActiveComponents(); }

}  // namespace detail

void Destroy(GameObject* object, float delay) {
  if (!object || object->destroyPending_) return;
  Engine& e = Engine::Get();
  if (delay <= 0) object->destroyScheduled_ = true;
  // Due in game time: at 10 with a delay of 2, it goes at the end of the first frame to reach 12.
  // A repeated call may queue a second entry, which is skipped once the target is gone.
  e.pendingDestroy_.push_back({Ref<Object>(object), true, Time::time() + static_cast<double>(delay)});
}

void Destroy(Component* component, float delay) {
  if (!component) return;
  // The object keeps a raw pointer to its transform, which would dangle.
  if (dynamic_cast<Transform*>(component)) {
    Log::Error("Destroying the transform of '" + component->name() + "' is not allowed; destroy the object.");
    return;
  }
  Engine& e = Engine::Get();
  e.pendingDestroy_.push_back({Ref<Object>(component), false, Time::time() + static_cast<double>(delay)});
}

void DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  // The whole tree moves from its root, so passing a child takes its ancestors and siblings along.
  GameObject* root = object->transform()->root()->gameObject();
  root->MoveToScene(Engine::Get().PersistentScene());
}

}  // namespace engine
