#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Screen.h"

namespace engine {

// Keeps a widget clear of the screen's hidden edges (engine::Screen::safeInsets): a rectangle stretched
// over its parent draws its edges in by the insets, so whatever is anchored inside it stays on the seen
// part of the screen; any other widget moves off each edge it is anchored to by that edge's inset. Follows
// the insets and the canvas's scale as they change.
class SafeArea final : public Component {
 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  void Apply();

  bool placed_ = false;
  Vector2 basePosition_{0}, baseSize_{0};
  Screen::Insets applied_;
  float appliedScale_ = 0;
};

}  // namespace engine
