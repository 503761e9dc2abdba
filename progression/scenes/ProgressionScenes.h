#pragma once
#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Scene;
class Transform;
}  // namespace engine
namespace Quorvane::Menu::Upgrades {
class PlayerUpgrades;
class UpgradeController;
}  // namespace Quorvane::Menu::Upgrades
namespace Quorvane::Data::Achievement {
class AchievementController;
}
namespace Quorvane::Data::Home {
class WhenPlayerEnterAsyncLevelLoad;
}

// Builders for the progression pieces: the game scene calls the first four while it is being built, the
// home scene is registered under the name "home". Layout comes from content/scenes/home.json
// ("gameScene" for the pieces placed in the game scene, "home" for the home itself).
namespace Quorvane::Progression {

// The upgrade screen with its open button, under `canvas` (a screen canvas of the game scene). The panel
// starts closed. Objects: <canvas>/UpgradeOpenButton (placed under every other widget of the canvas),
// <canvas>/UpgradeWindow/Panel/CloseButton, .../Panel/Rows/UpgradeElement/BuyButton (the first row is the
// first upgrade of the catalogue).
Menu::Upgrades::UpgradeController* BuildUpgradeWindow(engine::Transform* canvas);

// The achievement screen with its open button, new-achievement marker and announcement line.
// Objects: <canvas>/AchievementOpenButton, <canvas>/AchievementWindow/Panel/CloseButton,
// .../Panel/Rows/Viewport/Content.
Data::Achievement::AchievementController* BuildAchievementWindow(engine::Transform* canvas);

// The entrance portal to the home at a world position facing `yawDegrees`, with its own loading overlay
// canvas. The overload without a place uses the layout's.
Data::Home::WhenPlayerEnterAsyncLevelLoad* PlaceHomePortal(const engine::Vector3& position, float yawDegrees);
Data::Home::WhenPlayerEnterAsyncLevelLoad* PlaceHomePortal();

// The stat formula on the player's animal (the object with Player and the animal controller).
Menu::Upgrades::PlayerUpgrades* AttachPlayerUpgrades(engine::GameObject* playerObject);

// The scene "home": floor and walls far from the world, the arrival point, the exit portal, the
// improvement spots with fences and finished models, and the offer, message and explanation panels.
void BuildHomeScene(engine::Scene& scene);

}  // namespace Quorvane::Progression
