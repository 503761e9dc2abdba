/*
 * Turns a flat icon to the player's heading every half second of game time, in a coroutine that
 * runs only between becoming visible and becoming invisible.
 */
#include "game/MapObjectRotation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/GameState.h"
#include "game/Player.h"

namespace Quorvane::Game {

void MapObjectRotation::Start() {
  if (auto* hub = GameState::instance.Get(); hub && hub->player) player = hub->player->transform();
}

void MapObjectRotation::OnBecameVisible() {
  // Stops a running loop first, so repeated calls don't leave two turning the same icon.
  if (follow_) StopCoroutine(follow_);
  follow_ = isActiveAndEnabled() ? StartCoroutine(FollowPlayer()) : 0;
}

void MapObjectRotation::OnBecameInvisible() {
  if (follow_) StopCoroutine(follow_);
  follow_ = 0;
}

engine::Routine MapObjectRotation::FollowPlayer() {
  co_await engine::NextFrame();
  while (true) {
    // A heading of 90 gives a yaw of 270. With time stopped the icon keeps its last pose.
    if (player && engine::Time::timeScale() > 0) LookOn(engine::math::Euler(-90, player->eulerAngles().y + 180, 0));
    co_await engine::WaitSeconds(0.5f);
  }
}

}  // namespace Quorvane::Game
