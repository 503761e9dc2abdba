/*
 * Turns changes in the object's activity and the component's own enabled flag into Awake, OnEnable
 * and OnDisable. Refresh compares what should be live with what is, so calling it again without a
 * change does nothing. Lookups go to the game object, routines to the engine.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

Component::~Component() {
  // The engine may already be gone when a component dies, hence Current rather than Get.
  if (Engine* e = Engine::Current()) {
    e->Routines().StopAll(this);
    e->Unregister(this);
  }
}

void Component::Update() { Engine::Get().SkipFromNowOn(this, Engine::kUpdatePhase); }
void Component::FixedUpdate() { Engine::Get().SkipFromNowOn(this, Engine::kFixedUpdatePhase); }
void Component::LateUpdate() { Engine::Get().SkipFromNowOn(this, Engine::kLateUpdatePhase); }

Transform* Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name(); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  Refresh();
}

void Component::Refresh() {
  bool objectActive = gameObject_->activeInHierarchy() && !destroying_;
  if (objectActive && !awoken_) {
    // Set before the call, so a Refresh from inside Awake can't run it twice; live_ below follows
    // the same rule.
    awoken_ = true;
    Awake();
  }
  // Worked out afresh because Awake may have changed things: if it calls SetEnabled(false), this
  // is false and OnEnable is not called.
  bool shouldLive = gameObject_->activeInHierarchy() && !destroying_ && enabled_;
  if (shouldLive != live_) GameObject::StructureChanged();
  if (shouldLive && !live_) {
    live_ = true;
    if (Engine* e = Engine::Current()) e->CallableChanged(this);
    OnEnable();
  } else if (!shouldLive && live_) {
    live_ = false;
    if (Engine* e = Engine::Current()) e->CallableChanged(this);
    OnDisable();
  }
}

RoutineId Component::StartCoroutine(Routine routine) {
  if (!gameObject_->activeInHierarchy() || destroying_) {
    Log::Warning("Coroutine couldn't be started because the game object '" + gameObject_->name() + "' is inactive!");
    return 0;
  }
  return Engine::Get().Routines().Start(this, std::move(routine));
}

void Component::StopCoroutine(RoutineId id) { Engine::Get().Routines().Stop(id); }
void Component::StopAllCoroutines() { Engine::Get().Routines().StopAll(this); }

}  // namespace engine
