/*
 * Turns the touch of a tagged prop into a hit. A Destructible handles its own push and scores; any
 * other body is scored and pushed here, and loses its rigid body after the settle time.
 */
#include "world/Destroyer.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/GameState.h"
#include "world/Destructible.h"

namespace Quorvane::Game {

void Destroyer::OnTriggerEnter(engine::Collider* other) {
  // A substring test: a longer tag that contains the word also counts.
  if (!other || other->tag().find(interractionTag) == std::string::npos) return;
  engine::GameObject* body = other->gameObject();
  if (auto* prop = body->GetComponent<Destructible>()) {
    prop->Interract(transform()->position(), explosionForce);
  } else {
    DefaultInterraction(body);
  }
}

void Destroyer::DefaultInterraction(engine::GameObject* body) {
  if (GameState* hub = GameState::instance.Get()) hub->AddScores(kDefaultScores);
  engine::Rigidbody* rb = TakeOrAddBody(body);
  rb->AddForce(PushDirection(body->transform()->position(), transform()->position()) * explosionForce,
               engine::ForceMode::Impulse);
  PlayHitSound();
  StartCoroutine(RemoveBodyLater(rb));
}

// The reference may go null during the wait. Touches at 0 s and 2 s share one body: the first
// routine removes it at 3 s, and the second then finds nothing.
engine::Routine Destroyer::RemoveBodyLater(engine::Ref<engine::Rigidbody> body) {
  co_await engine::WaitSeconds(kDefaultSettleTime);
  if (engine::Rigidbody* rb = body.Get()) engine::Destroy(rb);
}

}  // namespace Quorvane::Game
