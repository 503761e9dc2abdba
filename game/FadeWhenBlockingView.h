#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/KeptSearch.h"
#include "engine/core/Math.h"

namespace engine {
class Renderer;
}

namespace Quorvane::Game {

// A body that turns see-through while it stands between the camera and the player (a family member
// walking behind the player, a tree, the home's door), so it never hides the player. The camera rig decides and eases;
// this component finds the object's renderers and draws them at the alpha it is given.
class FadeWhenBlockingView : public engine::Component {
 public:
  static const std::vector<FadeWhenBlockingView*>& All();
  // Bodies whose origin lies farther than this from a sight line are not looked at more closely: the
  // largest that fade (trees) reach less far from their origin.
  static constexpr float kNearLine = 12;

  // Whether the line of sight from `eye` to `to` passes through the object's drawn bounds.
  bool Blocks(const engine::Vector3& eye, const engine::Vector3& to) const;
  // Whether either sight line from `eye` does (the bounds are gathered once for both).
  bool Blocks(const engine::Vector3& eye, const engine::Vector3& to, const engine::Vector3& orTo) const;
  // Moves the alpha the share `blend` (0..1) of the way toward `alpha` and draws every renderer at it.
  void FadeToward(float alpha, float blend);
  float alpha() const { return alpha_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;  // drawn whole again

 private:
  void Apply() const;
  bool NearLine(const engine::Vector3& eye, const engine::Vector3& to) const;
  // The drawn bounds of the active renderers at and below the object; false when it draws nothing.
  bool DrawnBounds(engine::Vector3& lo, engine::Vector3& hi) const;
  float alpha_ = 1;
  // The camera asks every frame: the renderers found are kept while the scene's structure holds.
  engine::KeptSearch<std::vector<engine::Renderer*>> renderers_;
  // Every renderer below, inactive ones too, which the fade is drawn on while it changes.
  engine::KeptSearch<std::vector<engine::Renderer*>> fadedRenderers_;
};

}  // namespace Quorvane::Game
