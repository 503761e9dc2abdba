#pragma once
#include <string>
#include <string_view>

namespace engine {
class Transform;
}

namespace Quorvane::Game {
class GameState;
class Player;
class PopupController;
}  // namespace Quorvane::Game

namespace Quorvane::Data::Levels {

// What quest objects reach in the game scene; each is null when the scene has none.
Game::GameState* Hub();
Game::Player* HubPlayer();
Game::PopupController* ScenePopups();
void PlaySound(const std::string& name);
std::string Text(std::string_view key);

// A bone of the player's rig, found by walking the chain "CG" / "Pelvis" / ... / "Tongue" one name at a
// time from `root`; null when the model has no such bone.
engine::Transform* FindBone(engine::Transform* root, std::string_view bone);

}  // namespace Quorvane::Data::Levels
