#pragma once

namespace engine {
class Button;
class Scene;
class Transform;
}  // namespace engine

namespace Quorvane::Menu::Customization {

class CustomizationSexAndName;
class CustomizationSkinController;
class PlayerCustomization;

struct CustomizationWindows {
  CustomizationSexAndName* firstLaunch = nullptr;  // its `tutorial` is for the caller to set
  CustomizationSkinController* wardrobe = nullptr;
  PlayerCustomization* playerLook = nullptr;
  engine::Button* wardrobeButton = nullptr;  // <canvas>/WardrobeButton
};

// Adds to the game scene being built: the player's dressing and portrait (on the player's object), the
// wardrobe window with its open button and the first-launch window, both showing the player's own model
// through a preview camera, under `canvas`. Objects: <canvas>/FirstLaunchWindow/Panel/{NameInput, Male,
// Female, StartGame, RotateLeft, RotateRight, Sliders/<shape>}, <canvas>/WardrobeWindow/Panel/{CloseButton,
// Coat|Hat|Sign/{Left, Right, Buy}}.
CustomizationWindows BuildCustomizationWindows(engine::Scene& scene, engine::Transform* canvas);

}  // namespace Quorvane::Menu::Customization
