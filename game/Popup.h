#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace engine {
class TextMesh;
}

namespace Quorvane::Game {

class PopupController;

// A floating text of the pool template "Popup" (damage numbers, "+1", coins): it rises and fades on game
// time, then goes back to the pool.
class Popup : public engine::Component {
 public:
  // Set in the template.
  float speed = 1;
  engine::TextMesh* textMesh = nullptr;
  engine::Ref<PopupController> controller;  // the scene's; a pooled popup may outlive it

  void Show(PopupController* controller, const engine::Vector3& position, const std::string& text,
            const engine::Color& color, float time, float freezeTime);

 protected:
  void OnEnable() override;

 private:
  engine::Routine Fade(engine::Color color, float time, float freezeTime);
};

// One frame of a popup's fade: still and opaque during the freeze time, then rising along its own up axis
// with the alpha measured from the popup's start, so a popup frozen for a while starts fading at the alpha
// it would have had without the freeze.
struct PopupStep {
  float t = 0;
  bool moving = false;
  float alpha = 1;
};
PopupStep AdvancePopup(float t, float deltaTime, float time, float freezeTime);

// Turns a world-space text so it reads straight on from the camera.
void FaceCamera(engine::Transform* popup, const engine::Transform* camera);

}  // namespace Quorvane::Game
