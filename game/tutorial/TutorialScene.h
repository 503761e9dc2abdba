#pragma once

namespace engine {
class Button;
class Scene;
class Transform;
}  // namespace engine

namespace Quorvane::Game {

class Tutorial;

struct TutorialButtons {
  engine::Button* familyButton = nullptr;
  engine::Button* familyCloseButton = nullptr;
  engine::Button* wardrobeButton = nullptr;
  // The on-screen stick and buttons (<canvas>/TouchControls/Controls), pulsed on a touch screen when a step
  // asks for their action.
  engine::Transform* onScreenControls = nullptr;
};

// Adds the tutorial to the game scene being built: its twelve steps over the scene's message window (whose
// close buttons advance the steps that wait for a press), and the movement stick's knob it watches, under
// `canvas` (<canvas>/TutorialStick/Knob). Call it after the HUD, the message window and the family screen.
Tutorial* SetUpTutorial(engine::Scene& scene, engine::Transform* canvas, const TutorialButtons& buttons);

}  // namespace Quorvane::Game
