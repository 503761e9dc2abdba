/*
 * Drives the map window from two buttons. Start hides the window and its camera together and wires
 * the buttons; Open shows both, stops game time, scrolls the picture to the player and grows the
 * window in. Close hides both and resumes time. Pause and Resume are both called with this
 * controller as the argument, so the two calls must stay paired.
 */
#include "game/MapController.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/StateDump.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/GameTimeController.h"
#include "game/MapObjectRotation.h"

namespace Quorvane::Game {

engine::Vector2 MapController::MapContentPosition(engine::Vector2 p, engine::Vector2 cameraPixels,
                                                  engine::Vector2 contentSize, engine::Vector2 viewSize) {
  // With a 1000 x 1000 camera, a 2000 x 2000 picture and a 400 x 300 view, a player at pixel (250,
  // 750) gives (200 - 500, 500 - 150) = (-300, 350). Screen y counts from the bottom while the
  // picture is placed from its top, hence 1 - y. Nothing is clamped, so a player at the rim brings
  // the picture's edge into the view.
  return {0.5f * viewSize.x - (p.x / cameraPixels.x) * contentSize.x,
          (1 - p.y / cameraPixels.y) * contentSize.y - 0.5f * viewSize.y};
}

void MapController::Start() {
  if (auto* found = engine::GameObject::FindWithTag("Player")) player = found->transform();
  EnableMap(false);
  if (openButton) openButton->onClick.AddListener([this] { Open(); });
  if (closeButton) closeButton->onClick.AddListener([this] { Close(); });
}

void MapController::OnEnable() {
  engine::StateDump::Register("mapScreen", [this] {
    nlohmann::json j{{"shown", mapGameobject && mapGameobject->activeInHierarchy()},
                     {"cameraOn", renderCamera && renderCamera->enabled()}};
    if (content) j["content"] = {content->anchoredPosition().x, content->anchoredPosition().y};
    return j;
  });
}

void MapController::OnDisable() { engine::StateDump::Unregister("mapScreen"); }

void MapController::EnableMap(bool enable) {
  if (mapGameobject) mapGameobject->SetActive(enable);
  if (renderCamera) renderCamera->SetEnabled(enable);
}

void MapController::Open() {
  EnableMap(true);
  GameTimeController::Pause(this);
  AlignMapWithPlayerPosition(renderCamera, player, content);
  StartCoroutine(TurnFlatIcons());
  if (mapRect) {
    mapRect->SetLocalScale(engine::Vector3(0));
    // The tween must run on real time, because game time has just been stopped.
    engine::Tweens::Scale(mapRect->transform(), 1.f, 0.5f).SetUpdate(true);
  }
}

void MapController::Close() {
  EnableMap(false);
  GameTimeController::Resume(this);
}

void MapController::AlignMapWithPlayerPosition(engine::Camera* camera, engine::Transform* player,
                                               engine::RectTransform* content) {
  if (!camera || !player || !content || !skrollView) return;
  const engine::Vector3 p = camera->WorldToScreenPoint(player->position());
  const engine::Vector2 pixels(static_cast<float>(camera->pixelWidth()), static_cast<float>(camera->pixelHeight()));
  content->SetAnchoredPosition(
      MapContentPosition({p.x, p.y}, pixels, content->rect().size(), skrollView->rect().size()));
}

// Waits a frame, then gives the icons the pose MapObjectRotation uses for a heading of 0, since
// yaws of -180 and 180 are the same. The icons don't turn themselves while time is stopped, so
// this pose holds.
engine::Routine MapController::TurnFlatIcons() {
  co_await engine::NextFrame();
  for (MapObjectRotation* icon : engine::GameObject::FindObjectsOfType<MapObjectRotation>())
    icon->LookOn(engine::math::Euler(-90, -180, 0));
}

}  // namespace Quorvane::Game
