#pragma once

namespace engine {
class Button;
class Scene;
class Transform;
}  // namespace engine

namespace Quorvane::Family {

class FamilyController;
class FamilyInfoController;

struct FamilySceneParts {
  FamilyController* controller = nullptr;
  FamilyInfoController* screen = nullptr;
  engine::Button* openButton = nullptr;   // <canvas>/FamilyButton
  engine::Button* closeButton = nullptr;  // <canvas>/FamilyScreen/Panel/CloseButton
};

// Names of the widget templates of the family screen.
inline constexpr const char* kFamilyElementTemplate = "FamilyElement";
inline constexpr const char* kFamilySkinTemplate = "FamilySkin";

// Registers the mate-candidate and baby body templates ("Consort", "Baby": the player's kind of animal with
// its coat, movement, path finding and the family's components) and the screen's row templates.
// `bodyLayer` is the layer of the bodies (one that stands on the ground), with the ground and water masks of
// the player's animal.
void RegisterFamilyTemplates(int bodyLayer, int groundLayers, int waterLayers);

// Adds the family to the game scene being built: the templates, the take-as-mate button and its message,
// the spawner that places the family's bodies, and the family screen with its open button and coat menu,
// under `canvas`. Call it after the player, the hub and the world's spawners exist.
FamilySceneParts SetUpFamily(engine::Scene& scene, engine::Transform* canvas);

}  // namespace Quorvane::Family
