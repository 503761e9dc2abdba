#pragma once
#include "engine/core/Routine.h"

namespace engine {
class Component;
class GameObject;
class Transform;
}  // namespace engine

namespace Quorvane::Game {

// The two rules quest animals add to their kind.
namespace QuestBotDistance {

inline constexpr float kStandStillBeyond = 30;
inline constexpr float kCheckPeriod = 1;

// The player's transform from the hub (or the object tagged "Player").
engine::Transform* FindPlayer();
// After 1 s, and then every 1 s while the owner's object is active: speed = 0 while the player is more than
// kStandStillBeyond away, else initialSpeed. The kind applies speed to its agent when it moves or chases.
engine::Routine ChangeSpeed(engine::Component* owner, engine::Transform* player, const float& initialSpeed,
                            float& speed);
// Waits one frame, then deactivates the animal: no carcass, no return to a pool.
engine::Routine VanishNextFrame(engine::GameObject* animal);

}  // namespace QuestBotDistance
}  // namespace Quorvane::Game
