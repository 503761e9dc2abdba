#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace engine {
class Button;
class Camera;
class GameObject;
class RectTransform;
class Transform;
}  // namespace engine

namespace Quorvane::Game {

class GameTimeController;

// The map window: a top-down camera renders the world into a scrollable picture. Opening it stops game
// time, scrolls the picture so the player sits in the middle of the view and grows the window in.
class MapController : public engine::Component {
 public:
  // Set in the scene.
  engine::Camera* renderCamera = nullptr;
  engine::GameObject* mapGameobject = nullptr;
  engine::RectTransform* mapRect = nullptr;
  engine::Button* openButton = nullptr;
  engine::Button* closeButton = nullptr;
  GameTimeController* time = nullptr;
  engine::RectTransform* content = nullptr;
  engine::RectTransform* skrollView = nullptr;
  // Found by the exact tag "Player" when the controller starts.
  engine::Transform* player = nullptr;

  void EnableMap(bool enable);
  void AlignMapWithPlayerPosition(engine::Camera* camera, engine::Transform* player, engine::RectTransform* content);

  // Where the picture goes so that `playerOnScreen` (pixels of a W x H camera) lies in the middle of the view.
  static engine::Vector2 MapContentPosition(engine::Vector2 playerOnScreen, engine::Vector2 cameraPixels,
                                            engine::Vector2 contentSize, engine::Vector2 viewSize);

  void Open();
  void Close();

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine TurnFlatIcons();
};

}  // namespace Quorvane::Game
