#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace engine {
class Renderer;
class TextMesh;
}  // namespace engine

namespace Quorvane::Game {

class PopupController;

// The experience popup of the pool template "PopupXp": like Popup, with an icon beside the text and the
// template's own colour.
class PopupXp : public engine::Component {
 public:
  // Set in the template.
  float speed = 1;
  engine::TextMesh* textMesh = nullptr;
  engine::Renderer* spriteRenderer = nullptr;
  engine::Ref<PopupController> controller;  // the scene's; a pooled popup may outlive it
  engine::Color xpColor{0.3f, 0.8f, 1, 1};

  void ShowXp(PopupController* controller, const engine::Vector3& position, const std::string& text, float time,
              float freezeTime);

 protected:
  void OnEnable() override;

 private:
  engine::Routine Fade(float time, float freezeTime);
};

}  // namespace Quorvane::Game
