/*
 * Translates pointer events into calls on the follow camera. A press stores the pointer's position
 * by id, a drag updates it and passes the change on as a turn or a zoom, and a release removes it.
 * The camera is held from a press until the map is empty again.
 */
#include "game/testworld/CameraDragArea.h"

#include <algorithm>

#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"
#include "game/testworld/FollowCamera.h"

namespace Quorvane::Game {

bool CameraDragArea::IsFinger(int pointerId) {
  return pointerId != 0 && pointerId != engine::EventSystem::kScriptPointerId;
}

// The map is ordered by id, so the two lowest ids are measured; dragging a third finger leaves the
// spread unchanged and zooms by 1.
float CameraDragArea::Spread() const {
  if (fingers_.size() < 2) return 0;
  auto first = fingers_.begin();
  return glm::length(std::next(first)->second - first->second);
}

void CameraDragArea::OnPointerDown(engine::PointerEventData& eventData) {
  if (!IsFinger(eventData.pointerId)) return;
  fingers_[eventData.pointerId] = eventData.position;
  if (FollowCamera* camera = followCamera.Get()) camera->HoldView(true);
}

void CameraDragArea::OnDrag(engine::PointerEventData& eventData) {
  auto it = fingers_.find(eventData.pointerId);
  FollowCamera* camera = followCamera.Get();
  if (it == fingers_.end() || !camera) return;
  const float before = Spread();
  const engine::Vector2 moved = eventData.position - it->second;
  it->second = eventData.position;
  if (fingers_.size() >= 2) {
    // Fingers apart bring the camera closer, as a picture grows under them.
    const float after = Spread();
    // Spreads of 1 or less are skipped, which keeps the division away from zero. Fingers going
    // from 100 to 125 apart give 0.8, so a distance of 10 becomes 8.
    if (before > 1 && after > 1) camera->Zoom(before / after);
    return;
  }
  const float perPixel = degreesPerScreenHeight / static_cast<float>(std::max(1, engine::Screen::height()));
  camera->Turn(moved.x * perPixel, -moved.y * perPixel);
}

void CameraDragArea::OnPointerUp(engine::PointerEventData& eventData) {
  fingers_.erase(eventData.pointerId);
  if (FollowCamera* camera = followCamera.Get(); camera && fingers_.empty()) camera->HoldView(false);
}

void CameraDragArea::OnDisable() {
  fingers_.clear();
  if (FollowCamera* camera = followCamera.Get()) camera->HoldView(false);
}

}  // namespace Quorvane::Game
