#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {

// Shows a backdrop (a shade over the screen that takes the presses meant for what lies beneath) exactly
// while the window it sits on is shown, for windows whose panel is shown and hidden on its own.
class Backdrop final : public Component {
 public:
  Ref<GameObject> backdrop;

 protected:
  void OnEnable() override {
    if (GameObject* b = backdrop.Get()) b->SetActive(true);
  }
  void OnDisable() override {
    if (GameObject* b = backdrop.Get()) b->SetActive(false);
  }
};

}  // namespace engine
