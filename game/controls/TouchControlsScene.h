#pragma once
#include <vector>

namespace engine {
class Transform;
}

namespace Quorvane::Game {
class FollowCamera;
class Player;
class PlayerAttackTrigger;
}  // namespace Quorvane::Game

namespace Quorvane::Game::Controls {

class TouchControls;

// The player's controls in the game scene, behind every widget of `canvas`:
//   TouchControls/Controls/StickArea (with StickRing/StickKnob) — the floating stick, left of the screen
//   TouchControls/Controls/AttackButton, JumpButton, SprintButton — "Fire1", "Jump", "Sprint", right
// and the free rest of the screen, where a finger turns or pinches the camera; plus the fight focus that
// keeps the camera on a fight.
TouchControls* SetUpPlayerControls(engine::Transform* canvas, FollowCamera* camera, Player* player,
                                   const std::vector<PlayerAttackTrigger*>& triggers);

}  // namespace Quorvane::Game::Controls
