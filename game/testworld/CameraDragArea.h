#pragma once
#include <map>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"
#include "game/testworld/FollowCamera.h"

namespace Quorvane::Game {

// The free part of the screen, where no widget lies: one finger dragging there turns the camera, two
// fingers pinching zoom it; while any finger rests there the view does not ease back. It takes fingers
// only: the mouse turns the view with its right button, and its left button bites.
class CameraDragArea : public engine::Component,
                       public engine::IPointerDownHandler,
                       public engine::IInitializePotentialDragHandler,
                       public engine::IDragHandler,
                       public engine::IPointerUpHandler {
 public:
  engine::Ref<FollowCamera> followCamera;  // may go before this area does (scene teardown)
  float degreesPerScreenHeight = 220;      // a drag across the screen's height turns the view this much

  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnInitializePotentialDrag(engine::PointerEventData& eventData) override { eventData.useDragThreshold = false; }
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;

  int fingers() const { return static_cast<int>(fingers_.size()); }

 protected:
  void OnDisable() override;

 private:
  static bool IsFinger(int pointerId);
  float Spread() const;  // distance between the first two fingers
  std::map<int, engine::Vector2> fingers_;
};

}  // namespace Quorvane::Game
